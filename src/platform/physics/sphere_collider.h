#pragma once
// SphereCollider: a sphere.
//
// Designer fields (plus Collider's center, isTrigger):
//   radius  float, metres   default 0.5
// The largest absolute axis of the object's scale scales the radius.

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape ShapeForScale(Vec3 scale) const override;
};

}  // namespace platform
