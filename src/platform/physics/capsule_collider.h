#pragma once
// CapsuleCollider: a capsule standing along the object's local Y axis. Its
// height is the total, both caps included; a height below twice the radius
// gives a sphere. Scale: the larger of |x| and |z| scales the radius, |y|
// the height.

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  ColliderShape ShapeForScale(Vec3 scale) const override;
};

}  // namespace platform
