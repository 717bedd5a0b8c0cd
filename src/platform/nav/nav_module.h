#pragma once
// Registration and installation of the nav facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

void RegisterNavTypes(TypeRegistry& registry);
void InstallNav(Engine& engine, const PlatformOptions& options);

}  // namespace platform
