#pragma once
// The game's component types in the scenes tests and benchmarks build:
// after UseGameTypes, RegisterAllTypes (engine/scenario_types.h) registers
// the game's types after the engine's own, as the game itself does.

namespace creak::testing {

/// Adds the game's types to RegisterAllTypes; any number of calls.
void UseGameTypes();

}  // namespace creak::testing
