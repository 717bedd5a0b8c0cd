#pragma once
// BoxCollider: an oriented box, its size the full edge lengths in object
// space (metres), scaled by the object's lossy scale per axis.

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  ColliderShape ShapeForScale(Vec3 scale) const override;
};

}  // namespace platform
