#pragma once
// Assembles the whole platform: registers every engine component type and
// adds every subsystem (physics, navigation, animation, audio, UI, drawing,
// ads) to an Engine. Game code and tests call these once per engine.

#include "platform/app/platform_options.h"

namespace platform {

class Engine;
class TypeRegistry;

/// Registers the engine's own component types (Transform, colliders, ...).
void RegisterPlatformTypes(TypeRegistry& registry);
/// Adds the subsystems to `engine`.
void InstallPlatform(Engine& engine, const PlatformOptions& options);

}  // namespace platform
