#pragma once
// Physics queries: ray casts and sphere casts against the colliders of the
// running scene.
//
// Rules shared by every query:
// - The nearest hit wins. maxDistance is in metres and capped at 1000.
// - `mask` selects the layers (the hit collider's object's layer) that can
//   be hit; the default is every layer but 2 ("ignore ray").
// - Trigger colliders are hit only while queriesHitTriggers is true
//   (default true), one setting per engine.
// - A ray that starts inside (or on) a collider, or a sphere that starts
//   overlapping one, does not hit that collider; colliders beyond it still
//   count.
// - A character controller's capsule is hit like any collider.
// - Queries see collider poses as of this frame's physics step (or the
//   first query of a frame without a step); a transform moved later in the
//   same frame is seen from the next frame on, or after SyncTransforms.
// With no physics installed in the engine every query reports no hit.

#include <limits>

#include "platform/core/layer_mask.h"
#include "platform/math/vec.h"

namespace platform {

class Component;
class Engine;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Vec3 point;                        // world hit point, metres
  Vec3 normal;                       // world surface normal at the hit, unit length
  float distance = 0;                // metres from the origin along the direction
  Component* collider = nullptr;     // the Collider (or CharacterController) hit
  Rigidbody* rigidbody = nullptr;    // the body the collider moves with, or null
  GameObject* gameObject = nullptr;  // the rigid body's object, else the collider's
  // The pointers are valid until objects are destroyed at the end of the
  // frame; keep handles (ObjectRef, Ref) across frames, never these.
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Casts a ray from `origin` along `direction` (need not be unit length;
  /// a zero direction hits nothing). True and `hit` filled on a hit.
  static bool Raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask = LayerMask::Default());
  /// Raycast for an observer outside the frame (the autopilot between two
  /// frames): sees the poses as last synced and never syncs, so looking
  /// changes nothing the next frame's queries see.
  static bool RaycastAsSynced(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                              LayerMask mask = LayerMask::Default());
  /// Sweeps a sphere of `radius` metres from `origin` along `direction`.
  /// hit.distance is how far the sphere's centre travelled before touching.
  static bool SphereCast(Engine& engine, Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask mask = LayerMask::Default());

  static bool queriesHitTriggers(Engine& engine);
  static void SetQueriesHitTriggers(Engine& engine, bool hitTriggers);

  /// Makes queries see every transform as it is now.
  static void SyncTransforms(Engine& engine);
};

}  // namespace platform
