/*
 * Adds the navigation mesh subsystem to an engine unless it already has one.
 */
#include "platform/nav/nav_module.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"

namespace platform {

void InstallNav(Engine& engine, const PlatformOptions&) {
  if (!engine.Get<NavMesh>()) engine.AddSubsystem(std::make_unique<NavMesh>(engine));
}

}  // namespace platform
