#include "inventory/inventory_types.h"

#include "platform/core/type_registry.h"

namespace creak {

void RegisterInventoryTypes(platform::TypeRegistry&) {}

}  // namespace creak
