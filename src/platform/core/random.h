#pragma once
// A random generator: deterministic for a given seed on every platform
// (PCG32), so scripted runs repeat exactly. Each engine owns one
// (Engine::random()), so what one engine draws never moves another's
// stream; a fresh generator starts from the same state as every other.

#include <cstdint>

namespace platform {

class Random {
 public:
  void Seed(uint64_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive
  /// when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float Value();
  uint32_t NextU32();

 private:
  uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace platform
