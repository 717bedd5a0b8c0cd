#pragma once
// CharacterController: an upright capsule moved by game code, sliding along
// what it touches; it is not moved by forces and does not push bodies by
// itself (dynamic bodies it walks into are pushed by the physics step). It
// walks up ledges up to its step offset and stands on ground up to its slope
// limit; its centre turns with the object's rotation.
//
// height and center may be changed every frame; the capsule follows at
// the next move. The capsule is hit by ray and sphere casts, blocks dynamic
// bodies and enters trigger volumes like any collider (the reported
// collider is this component). It ignores triggers and every collider of
// its own object and its descendants (the camera, a held item).

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class PhysicsWorld;

enum CollisionFlags : uint32_t {
  kCollisionNone = 0,
  kCollisionSides = 1,  // touched a wall or steep ground
  kCollisionAbove = 2,  // touched a ceiling
  kCollisionBelow = 4,  // the capsule's bottom rested on something
};

class CharacterController : public Component {
 public:
  ~CharacterController() override;

  float height = 2.0f;
  float radius = 0.5f;
  Vec3 center{};
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;

  void OnEnable() override;
  void OnDisable() override;

  /// Moves with `speed` metres per second over this frame's scaled time;
  /// speed.y is ignored and gravity is added. Returns isGrounded().
  bool SimpleMove(Vec3 speed);
  /// Moves by `motion` metres (no gravity), sliding along walls and walking
  /// up ledges up to stepOffset while grounded. Returns what it touched.
  uint32_t Move(Vec3 motion);

  /// The capsule's bottom rested on something during the last move.
  bool isGrounded() const { return grounded_; }
  /// The displacement actually made by the last move, per second of that
  /// frame's scaled time (zero after a move with no time elapsed).
  Vec3 velocity() const { return velocity_; }
  uint32_t collisionFlags() const { return flags_; }

  /// World centre of the capsule for the current transform.
  Vec3 worldCenter() const;
  /// Effective total height (at least twice the radius).
  float capsuleHeight() const;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  bool grounded_ = false;
  Vec3 velocity_{};
  float fallSpeed_ = 0;  // metres per second, accumulated by SimpleMove
  uint32_t flags_ = kCollisionNone;
};

}  // namespace platform
