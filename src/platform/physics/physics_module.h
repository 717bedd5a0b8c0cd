#pragma once
// Registration and installation of the physics facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

void RegisterPhysicsTypes(TypeRegistry& registry);
void InstallPhysics(Engine& engine, const PlatformOptions& options);

}  // namespace platform
