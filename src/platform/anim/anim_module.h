#pragma once
// Registration and installation of the anim facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

void RegisterAnimTypes(TypeRegistry& registry);
void InstallAnim(Engine& engine, const PlatformOptions& options);

}  // namespace platform
