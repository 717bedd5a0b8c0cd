#include "platform/anim/anim_module.h"

namespace platform {

void RegisterAnimTypes(TypeRegistry&) {}
void InstallAnim(Engine&, const PlatformOptions&) {}

}  // namespace platform
