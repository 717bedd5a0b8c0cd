/*
 * Queues the game's registrar; AlsoRegisterTypes drops the duplicates from repeated calls.
 */
#include "scenarios/game_scenario_types.h"

#include "game/game_types.h"
#include "scenarios/engine/scenario_types.h"

namespace creak::testing {

void UseGameTypes() { AlsoRegisterTypes(&RegisterGameTypes); }

}  // namespace creak::testing
