#include "world/world_types.h"

#include "platform/core/type_registry.h"

namespace creak {

void RegisterWorldTypes(platform::TypeRegistry&) {}

}  // namespace creak
