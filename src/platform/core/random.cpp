/*
 * Advances one 64-bit state on each NextU32 call and builds the other draws on it, so the number
 * and order of draws decide the later results.
 */
#include "platform/core/random.h"

namespace platform {

namespace {
// PCG32 (O'Neill), one stream per generator.
constexpr uint64_t kInc = 0xda3e39cb94b95bdbULL;
}  // namespace

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + kInc;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

void Random::Seed(uint64_t seed) {
  state_ = 0;
  NextU32();
  state_ += seed;
  NextU32();
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracts in 64 bits, since the distance between two ints can exceed INT_MAX.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps the draw uniform.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // For span 10 the limit is 4294967290, so the six highest values are drawn again.
  uint32_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

// Keeps the top 24 bits, which a float holds exactly; the largest, 16777215, gives 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace platform
