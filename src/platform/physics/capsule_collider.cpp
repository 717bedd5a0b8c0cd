#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColliderShape CapsuleCollider::ShapeForScale(Vec3 scale) const {
  ColliderShape out;
  out.kind = ColliderShape::Kind::Capsule;
  out.center = Scale(center, scale);
  out.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  out.height = std::max(std::fabs(height) * std::fabs(scale.y), 2 * out.radius);
  return out;
}

}  // namespace platform
