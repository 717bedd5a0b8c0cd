#include "platform/physics/physics_module.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& r) {
  r.AddAbstract<Collider>("Collider")
      .Field("center", &Collider::center)
      .Field("isTrigger", &Collider::isTrigger);
  r.Add<BoxCollider>("BoxCollider").Inherit("Collider").Field("size", &BoxCollider::size);
  r.Add<SphereCollider>("SphereCollider").Inherit("Collider").Field("radius", &SphereCollider::radius);
  r.Add<CapsuleCollider>("CapsuleCollider")
      .Inherit("Collider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height);
  r.Add<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Getter("velocity", [](const Rigidbody& b) { return b.velocity(); })
      .Method("SetKinematic", &Rigidbody::SetKinematic);
  r.Add<CharacterController>("CharacterController")
      .Field("height", &CharacterController::height)
      .Field("radius", &CharacterController::radius)
      .Field("center", &CharacterController::center)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Getter("isGrounded", [](const CharacterController& c) { return c.isGrounded(); })
      .Getter("velocity", [](const CharacterController& c) { return c.velocity(); });
}

void InstallPhysics(Engine& engine, const PlatformOptions&) {
  if (!engine.Get<PhysicsWorld>()) engine.AddSubsystem(std::make_unique<PhysicsWorld>(engine));
}

}  // namespace platform
