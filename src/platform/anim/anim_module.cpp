/*
 * Adds the animation subsystem unless the engine has one already, so a repeated install changes
 * nothing.
 */
#include "platform/anim/anim_module.h"

#include <memory>

#include "platform/anim/anim_system.h"
#include "platform/core/engine.h"

namespace platform {

void InstallAnim(Engine& engine, const PlatformOptions&) {
  if (!engine.Get<AnimationSystem>()) engine.AddSubsystem(std::make_unique<AnimationSystem>());
}

}  // namespace platform
