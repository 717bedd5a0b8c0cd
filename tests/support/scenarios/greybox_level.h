#pragma once
// The shipped Greybox level (assets/scenes/Greybox.json), loaded by name
// from the build's scene index as the game loads it, for the tests and
// benchmarks that play the real level rather than a fixture.

#include "platform/core/engine.h"
#include "platform/core/status.h"

namespace creak::testing {

/// Registers the build's scenes with `engine` and loads "Greybox" now; the
/// refusal when the level does not load. The engine needs the platform
/// installed and the game's types registered (UseGameTypes).
platform::Status LoadGreyboxLevel(platform::Engine& engine);

}  // namespace creak::testing
