#include "platform/platform.h"

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace platform {

// Written by the build from src/layers.txt (cmake/layers.cmake): every
// module with a NAME_module.h, from the bottom up, registered and installed
// through its RegisterNameTypes and InstallName.
void RegisterModuleTypes(TypeRegistry& registry);
void InstallModules(Engine& engine, const PlatformOptions& options);

void RegisterPlatformTypes(TypeRegistry& registry) { RegisterModuleTypes(registry); }

void InstallPlatform(Engine& engine, const PlatformOptions& options) {
  engine.app().screenWidth = options.width;
  engine.app().screenHeight = options.height;
  InstallModules(engine, options);
}

}  // namespace platform
