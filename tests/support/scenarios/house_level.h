#pragma once
// The House, the level the game ships (assets/scenes/House.json, written by
// tools/gen-house), loaded by name from the build's scene index as the game
// loads it, and what the tests read of it: its route and its rooms.
//
// The route is the level's `settings.route`: steps "take ID" (an Item),
// "use ID" (a Door or Lock the held key opens), "solve ID" (a Puzzle),
// "open ID" (a Door) and "exit ID" (a TriggerEvents volume that wins), in
// the order a player escapes.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/status.h"

namespace creak::testing {

/// Registers the build's scenes with `engine` and loads "House" now; the
/// refusal when the level does not load. The engine needs the platform
/// installed and the game's types registered (UseGameTypes).
platform::Status LoadHouseLevel(platform::Engine& engine);

struct RouteStep {
  std::string verb;  // take, use, solve, open, exit
  std::string id;    // the object's scene id
};

/// The loaded level's route, in order; empty when it has none.
std::vector<RouteStep> HouseRoute(const platform::Engine& engine);

/// The scene ids of the loaded level's `view_*` objects, one per room, with
/// the room's name (the id without "view_").
std::vector<std::string> HouseViews(platform::Engine& engine);

}  // namespace creak::testing
