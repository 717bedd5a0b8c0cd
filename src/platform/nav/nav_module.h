#pragma once
// Registration and installation of the nav facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

/// Registers the folder's component types; written by the build from
/// their CREAK_COMPONENT declarations (cmake/components.cmake).
void RegisterNavTypes(TypeRegistry& registry);
void InstallNav(Engine& engine, const PlatformOptions& options);

}  // namespace platform
