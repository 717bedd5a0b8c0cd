/*
 * Forwards each static call to the PhysicsWorld held by the given engine, looked up anew every
 * time, so no state is kept here. Without such a world the casts return false and leave `hit` as
 * it was, and the setters do nothing.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

bool Physics::Raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask) {
  auto* world = engine.Get<PhysicsWorld>();
  return world && world->Raycast(origin, direction, maxDistance, hit, mask);
}

bool Physics::RaycastAsSynced(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                              LayerMask mask) {
  auto* world = engine.Get<PhysicsWorld>();
  // With sync off the world's record of the last synced frame stays untouched, so the next
  // ordinary query still syncs if it has to.
  return world && world->Raycast(origin, direction, maxDistance, hit, mask, /*sync=*/false);
}

bool Physics::SphereCast(Engine& engine, Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask) {
  auto* world = engine.Get<PhysicsWorld>();
  return world && world->SphereCast(origin, radius, direction, maxDistance, hit, mask);
}

bool Physics::queriesHitTriggers(Engine& engine) {
  auto* world = engine.Get<PhysicsWorld>();
  // The fallback is the same value a world starts with.
  return world ? world->queriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(Engine& engine, bool hitTriggers) {
  if (auto* world = engine.Get<PhysicsWorld>()) world->SetQueriesHitTriggers(hitTriggers);
}

void Physics::SyncTransforms(Engine& engine) {
  if (auto* world = engine.Get<PhysicsWorld>()) world->SyncTransforms();
}

}  // namespace platform
