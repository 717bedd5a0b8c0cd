#pragma once
// Registration and installation of the anim facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

/// Registers the folder's component types; written by the build from
/// their CREAK_COMPONENT declarations (cmake/components.cmake).
void RegisterAnimTypes(TypeRegistry& registry);
void InstallAnim(Engine& engine, const PlatformOptions& options);

}  // namespace platform
