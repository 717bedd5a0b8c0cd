#pragma once
// Registration of the enemy folder's component types for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterEnemyTypes(platform::TypeRegistry& registry);

}  // namespace creak
