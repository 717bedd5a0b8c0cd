#pragma once
// Rigidbody: makes its object's colliders (and those of its descendants
// without a nearer Rigidbody) one body moved by physics. A kinematic body
// follows its transform and is not moved by forces; otherwise physics moves
// it and writes its pose back after every step.
//
// isKinematic, mass and useGravity may be changed at any time, directly or
// through SetKinematic; the change takes effect at once (the body restarts
// from the object's current world pose, at rest), so an object re-parented
// into a hand or released from it behaves as its new flag says.
// Moving a dynamic body's transform teleports the body (its velocity is
// kept). Colliders on child objects keep the offset from the body they had
// when the body was (re)built.

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;

  void OnEnable() override;
  void OnDisable() override;

  void SetKinematic(bool kinematic);
  /// Linear velocity in metres per second (zero for kinematic bodies and
  /// bodies that are not in a physics world).
  Vec3 velocity() const;
  /// Sets the linear velocity of a dynamic body; ignored while kinematic.
  void SetVelocity(Vec3 v);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
};

}  // namespace platform
