#include "platform/ui/ui_module.h"

namespace platform {

void RegisterUiTypes(TypeRegistry&) {}
void InstallUi(Engine&, const PlatformOptions&) {}

}  // namespace platform
