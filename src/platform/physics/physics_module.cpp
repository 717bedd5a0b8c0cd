#include "platform/physics/physics_module.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry&) {}
void InstallPhysics(Engine&, const PlatformOptions&) {}

}  // namespace platform
