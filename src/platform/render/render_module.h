#pragma once
// Registration and installation of the render facility (see platform/platform.h).
//
// Registers MeshRenderer, Camera and Light. Installs the Renderer subsystem
// and makes it the Application's screenshot handler (PNG at superSize times
// the screen size; headless, the picture is drawn in an offscreen context
// made at the first capture). A headless engine without
// PlatformOptions::drawing gets the null renderer: it draws nothing and its
// captures fail with the reason.

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

/// Registers the folder's component types; written by the build from
/// their CREAK_COMPONENT declarations (cmake/components.cmake).
void RegisterRenderTypes(TypeRegistry& registry);
void InstallRender(Engine& engine, const PlatformOptions& options);

}  // namespace platform
