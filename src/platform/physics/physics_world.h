#pragma once
// PhysicsWorld: the engine's physics facility (one per Engine, added by
// InstallPhysics). It steps rigid bodies at the fixed step, records contact
// and trigger entries during the step and hands them out after it, answers
// the queries of physics.h and backs CharacterController.
//
// Frame contract:
// - FixedStep: poses of static colliders, kinematic bodies and moved
//   objects are read from their transforms, the world is stepped once, and
//   dynamic bodies write their pose back. Entries are only recorded here.
// - AfterFixedSteps: every contact that began and every collider that
//   entered a trigger during this frame's steps is delivered, in the order
//   found, through Component::OnCollisionEnter / OnTriggerEnter to every
//   enabled component of both colliders' objects (and of each side's rigid
//   body object when that is another object). A receiver destroyed or
//   deactivated by an earlier callback of the same frame is skipped.
//   Collision::relativeVelocity is the other side's velocity minus the
//   receiver's, just before the contact (metres per second).
// - A contact or trigger entry is reported once when it begins; leaving and
//   entering again reports it again.
// Contacts between two static or kinematic colliders are not reported
// (triggers excepted: a trigger reports any collider that moves into it,
// and any collider it is moved onto).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/debug_lines.h"
#include "platform/core/layer_mask.h"
#include "platform/core/subsystem.h"
#include "platform/math/vec.h"
#include "platform/physics/physics.h"

namespace platform {

class CharacterController;
class Collider;
class Engine;
class Rigidbody;

class PhysicsWorld : public Subsystem, public DebugLineSource {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(Engine& engine, float dt) override;
  void AfterFixedSteps(Engine& engine) override;
  void CollectDebugLines(std::vector<DebugLine>& out) const override;

  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  /// Metres per second squared; default (0, -9.81, 0).
  Vec3 gravity() const;
  void SetGravity(Vec3 g);

  /// `sync` false: the poses as last synced (see Physics::RaycastAsSynced).
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
               bool sync = true);
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                  LayerMask mask);
  /// Reads every collider pose from its transform now.
  void SyncTransforms();
  /// SyncTransforms unless it already ran in this frame.
  void SyncIfStale();

  /// Colliders, bodies and controllers currently registered (tests, debug).
  int colliderCount() const;
  int bodyCount() const;

  // ---- used by the components ----
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  /// Applies changed body settings (kinematic flag, mass, gravity) now.
  void RefreshBody(Rigidbody& b);
  Vec3 BodyVelocity(const Rigidbody& b) const;
  void SetBodyVelocity(Rigidbody& b, Vec3 v);
  void AddController(CharacterController& c);
  void RemoveController(CharacterController& c);

  // ---- character controller support (capsule at `center`, upright) ----
  struct SweepHit {
    float distance = 0;  // metres travelled before touching
    Vec3 normal;         // surface normal, pointing back at the capsule
    Vec3 point;          // world contact point
  };
  /// Puts the controller's capsule at `center` with the given size.
  void PlaceController(CharacterController& c, Vec3 center, float radius, float height);
  /// Sweeps the placed capsule from `center` along unit `direction` for
  /// `distance` metres against solid colliders outside the controller's own
  /// hierarchy; hits the capsule moves away from are ignored.
  bool SweepController(const CharacterController& c, Vec3 center, Vec3 direction, float distance,
                       SweepHit& hit);
  /// Casts a ray straight down from `from` for `distance` metres against
  /// the same colliders as SweepController; `normal` gets the face hit.
  bool ControllerGroundNormal(const CharacterController& c, Vec3 from, float distance, Vec3& normal);
  /// Displacement that moves the placed capsule out of the solid colliders
  /// it overlaps (zero when free).
  Vec3 ResolveControllerOverlap(CharacterController& c);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool queriesHitTriggers_ = true;
};

}  // namespace platform
