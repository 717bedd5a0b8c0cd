/*
 * Passes enabling, disabling, setting changes and velocity calls on to the PhysicsWorld that holds
 * the body. After OnEnable, calls go through world_, which this code only reads.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

CREAK_COMPONENT(Rigidbody) {
  component.Field("mass", &Rigidbody::mass)
      .Unit("kg")
      .Note("above 0; a dynamic body weighs at least 0.001")
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Note("follows its transform, not moved by forces")
      .Field("useGravity", &Rigidbody::useGravity)
      .Getter("velocity", [](const Rigidbody& b) { return b.velocity(); })
      .Unit("m/s")
      .Method("SetKinematic", &Rigidbody::SetKinematic)
      .Note("switches kinematic on or off at once; the body restarts at rest");
}

// A body made or gone changes what colliders below it move with.
Rigidbody::Rigidbody() { Transform::BumpHierarchyEpoch(); }

Rigidbody::~Rigidbody() {
  Transform::BumpHierarchyEpoch();
  // Handles a body destroyed while still registered; world_ is null otherwise.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (auto* world = engine().Get<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // The flag is written first because RefreshBody receives only the body and applies the settings
  // found on it.
  isKinematic = kinematic;
  if (world_) world_->RefreshBody(*this);
}

Vec3 Rigidbody::velocity() const { return world_ ? world_->BodyVelocity(*this) : Vec3{}; }

void Rigidbody::SetVelocity(Vec3 v) {
  // Without a world the value is dropped, not kept for a later OnEnable.
  if (world_) world_->SetBodyVelocity(*this, v);
}

}  // namespace platform
