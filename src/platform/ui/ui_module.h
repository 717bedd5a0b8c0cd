#pragma once
// Registration and installation of the ui facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

void RegisterUiTypes(TypeRegistry& registry);
void InstallUi(Engine& engine, const PlatformOptions& options);

}  // namespace platform
