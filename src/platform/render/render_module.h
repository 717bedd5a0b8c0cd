#pragma once
// Registration and installation of the render facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

void RegisterRenderTypes(TypeRegistry& registry);
void InstallRender(Engine& engine, const PlatformOptions& options);

}  // namespace platform
