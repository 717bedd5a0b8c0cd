#include "persistence/persistence_types.h"

#include "platform/core/type_registry.h"

namespace creak {

void RegisterPersistenceTypes(platform::TypeRegistry&) {}

}  // namespace creak
