#include "enemy/enemy_types.h"

#include "platform/core/type_registry.h"

namespace creak {

void RegisterEnemyTypes(platform::TypeRegistry&) {}

}  // namespace creak
