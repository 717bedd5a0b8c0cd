#pragma once
// The flicker of a light (Light.flicker, Light.flickerSpeed): a smooth,
// repeatable wavering of its intensity, computed from the light's own seed
// and the game clock alone, so the same light flickers the same way in
// every run and nothing else in the game is disturbed by it.

#include <cstdint>
#include <string_view>

namespace platform {

/// FNV-1a of `name`: the seed of a light's pattern from its object's id.
uint32_t HashLightName(std::string_view name);

/// The intensity multiplier at `seconds` of game time: exactly 1 when
/// `strength` <= 0 (steady), otherwise within 1 - strength .. 1, mostly near
/// 1 with dips that come and go at about `speedHz` changes a second (0: the
/// pattern stands still). `strength` is read within 0..1. Continuous in
/// `seconds`; different seeds give unrelated patterns.
float FlickerPattern(uint32_t seed, float strength, float speedHz, double seconds);

}  // namespace platform
