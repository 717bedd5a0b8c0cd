/*
 * Turns edge lengths and the object's scale into a box shape.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(BoxCollider, Collider) {
  component.Field("size", &BoxCollider::size).Unit("m").Min(0).Note("full edge lengths in object space");
}

ColliderShape BoxCollider::ShapeForScale(Vec3 scale) const {
  Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  ColliderShape out;
  out.kind = ColliderShape::Kind::Box;
  // The centre keeps the scale's sign, so mirroring flips the offset; the extents drop it: size 2
  // at scale -3 gives half extent 3.
  out.center = Scale(center, scale);
  out.halfExtents = Scale({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, s) * 0.5f;
  return out;
}

}  // namespace platform
