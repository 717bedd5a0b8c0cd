#pragma once
// BoxCollider: an oriented box.
//
// Designer fields (plus Collider's center, isTrigger):
//   size  Vec3, metres, full edge lengths in object space   default (1, 1, 1)

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  ColliderShape ShapeForScale(Vec3 scale) const override;
};

}  // namespace platform
