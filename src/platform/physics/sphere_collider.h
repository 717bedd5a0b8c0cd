#pragma once
// SphereCollider: a sphere around the collider's centre. The largest
// absolute axis of the object's scale scales the radius.

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape ShapeForScale(Vec3 scale) const override;
};

}  // namespace platform
