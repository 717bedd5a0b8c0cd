#include "platform/nav/nav_module.h"

namespace platform {

void RegisterNavTypes(TypeRegistry&) {}
void InstallNav(Engine&, const PlatformOptions&) {}

}  // namespace platform
