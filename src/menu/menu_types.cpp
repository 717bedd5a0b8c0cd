#include "menu/menu_types.h"

#include "platform/core/type_registry.h"

namespace creak {

void RegisterMenuTypes(platform::TypeRegistry&) {}

}  // namespace creak
