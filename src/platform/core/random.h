#pragma once
// The shared random generator: deterministic for a given seed on every
// platform (PCG32), so scripted runs repeat exactly.

#include <cstdint>

namespace platform {

class Random {
 public:
  static void Seed(uint64_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive
  /// when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  static float Value();
  static uint32_t NextU32();
};

}  // namespace platform
