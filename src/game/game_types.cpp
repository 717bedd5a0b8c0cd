#include "game/game_types.h"

#include "ads/ads_types.h"
#include "enemy/enemy_types.h"
#include "inventory/inventory_types.h"
#include "menu/menu_types.h"
#include "persistence/persistence_types.h"
#include "player/player_types.h"
#include "session/session_types.h"
#include "world/world_types.h"

namespace creak {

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
