/*
 * Adds a PhysicsWorld to the engine as a subsystem; a repeated call finds it and does nothing.
 */
#include "platform/physics/physics_module.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

void InstallPhysics(Engine& engine, const PlatformOptions&) {
  if (!engine.Get<PhysicsWorld>()) engine.AddSubsystem(std::make_unique<PhysicsWorld>(engine));
}

}  // namespace platform
