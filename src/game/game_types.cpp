/*
 * Fills one registry with the component types of the game folders by calling their registration
 * functions one after another. The functions are declared here directly, so this code depends on
 * no folder's header.
 */
#include "game/game_types.h"

namespace creak {

// One per game folder, written by the build from the folder's
// CREAK_COMPONENT declarations (cmake/components.cmake).
void RegisterSessionTypes(platform::TypeRegistry& registry);
void RegisterPlayerTypes(platform::TypeRegistry& registry);
void RegisterEnemyTypes(platform::TypeRegistry& registry);
void RegisterWorldTypes(platform::TypeRegistry& registry);
void RegisterInventoryTypes(platform::TypeRegistry& registry);
void RegisterPersistenceTypes(platform::TypeRegistry& registry);
void RegisterMenuTypes(platform::TypeRegistry& registry);
void RegisterAdsTypes(platform::TypeRegistry& registry);

// A folder needs both its declaration and its call: with the declaration alone the code still
// compiles, but that folder's types are not registered.
void RegisterGameTypes(platform::TypeRegistry& registry) {
  RegisterSessionTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterEnemyTypes(registry);
  RegisterWorldTypes(registry);
  RegisterInventoryTypes(registry);
  RegisterPersistenceTypes(registry);
  RegisterMenuTypes(registry);
  RegisterAdsTypes(registry);
}

}  // namespace creak
