/*
 * Turns radius, height and the object's scale into a capsule shape.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(CapsuleCollider, Collider) {
  component.Field("radius", &CapsuleCollider::radius)
      .Unit("m")
      .Min(0)
      .Field("height", &CapsuleCollider::height)
      .Unit("m")
      .Note("total, both caps included; at least twice the radius (less gives a sphere)");
}

ColliderShape CapsuleCollider::ShapeForScale(Vec3 scale) const {
  ColliderShape out;
  out.kind = ColliderShape::Kind::Capsule;
  out.center = Scale(center, scale);
  out.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  // The minimum applies after scaling because the axes scale separately: radius 0.5 and height 2
  // at scale (3, 1, 1) give radius 1.5 and height 3, a sphere.
  out.height = std::max(std::fabs(height) * std::fabs(scale.y), 2 * out.radius);
  return out;
}

}  // namespace platform
