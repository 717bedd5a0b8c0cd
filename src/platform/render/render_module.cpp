#include "platform/render/render_module.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry&) {}
void InstallRender(Engine&, const PlatformOptions&) {}

}  // namespace platform
