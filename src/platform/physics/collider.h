#pragma once
// Collider: the base of every collision shape on an object. Scenes name
// BoxCollider, SphereCollider or CapsuleCollider; every one of them has a
// centre offset in object space (metres) and may be a trigger volume that
// reports what enters it instead of blocking it.
//
// A collider moves with the nearest Rigidbody on its object or an ancestor;
// without one it is static geometry (it may still be moved by its transform,
// for example by an animation, and follows at the next physics step).
// Colliders take part in physics only while their component is enabled and
// their object active. The object's layer is the collider's physics layer.
// Scale: the object's lossy scale is applied to the shape (absolute values).

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

/// A collider's geometry with scale applied, in the object's frame.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 center;       // metres, object frame (scaled)
  Vec3 halfExtents;  // box
  float radius = 0;  // sphere and capsule
  float height = 0;  // capsule: total height along local Y, >= 2 * radius
  bool operator==(const ColliderShape&) const = default;
};

/// Distance in metres from `p` (in the shape's own frame, centre at the
/// origin) to the surface of `s`; 0 inside.
float DistanceToShape(const ColliderShape& s, Vec3 p);

/// Appends the surface of `s` placed at `position` / `rotation` (world) as
/// triangles whose corners wind counter-clockwise seen from outside.
void AppendShapeTriangles(const ColliderShape& s, Vec3 position, Quat rotation, std::vector<Vec3>& vertices,
                          std::vector<int>& indices);

class Collider : public Component {
 public:
  ~Collider() override;

  Vec3 center{};
  bool isTrigger = false;

  void OnEnable() override;
  void OnDisable() override;

  /// The shape with `scale` applied (absolute values are used).
  virtual ColliderShape ShapeForScale(Vec3 scale) const = 0;
  /// The shape with the object's current lossy scale.
  ColliderShape shape() const;

  /// The rigid body this collider moves with (its object's or the nearest
  /// ancestor's), or null for static geometry. Kept from the last search
  /// until something is re-parented or a rigid body is made or destroyed.
  Rigidbody* attachedRigidbody() const;

  /// Appends the collider's current world-space surface as triangles.
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  mutable Rigidbody* attached_ = nullptr;
  mutable uint64_t attachedEpoch_ = ~uint64_t{0};  // Transform::hierarchyEpoch() of attached_
};

}  // namespace platform
