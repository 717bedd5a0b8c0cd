#include "player/player_types.h"

#include "platform/core/type_registry.h"

namespace creak {

void RegisterPlayerTypes(platform::TypeRegistry&) {}

}  // namespace creak
