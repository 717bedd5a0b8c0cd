#pragma once
// CapsuleCollider: a capsule standing along the object's local Y axis.
//
// Designer fields (plus Collider's center, isTrigger):
//   radius  float, metres                                        default 0.5
//   height  float, metres, total including both caps (at least   default 2
//           twice the radius; a smaller value gives a sphere)
// Scale: the larger of |x| and |z| scales the radius, |y| the height.

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  ColliderShape ShapeForScale(Vec3 scale) const override;
};

}  // namespace platform
