/*
 * Builds a sphere shape from the collider's centre and radius for a given scale.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(SphereCollider, Collider) {
  component.Field("radius", &SphereCollider::radius).Unit("m").Min(0);
}

ColliderShape SphereCollider::ShapeForScale(Vec3 scale) const {
  // Signs are ignored, so scale (1, -3, 2) gives s = 3 and radius 0.5 becomes 1.5.
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  ColliderShape out;
  out.kind = ColliderShape::Kind::Sphere;
  out.center = Scale(center, scale);
  out.radius = std::fabs(radius) * s;
  return out;
}

}  // namespace platform
