// Trigonometry that gives the same bits on every machine: close to the
// system's double-precision results, exact at the special values, and a
// fingerprint of many results that x86-64 and ARM64 runs must both match.

#include "platform/math/portable_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using platform::Acos;
using platform::Asin;
using platform::Atan2;
using platform::Cos;
using platform::Sin;

// Distance in units in the last place between two finite floats.
int64_t UlpDistance(float a, float b) {
  auto key = [](float f) {
    int32_t i;
    std::memcpy(&i, &f, sizeof i);
    return i < 0 ? static_cast<int64_t>(INT32_MIN) - i : static_cast<int64_t>(i);
  };
  return std::llabs(key(a) - key(b));
}

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

TEST(PortableTrigTest, WithinOneUlpOfTheCorrectlyRoundedResult) {
  int64_t worst = 0;
  for (int i = -200000; i <= 200000; ++i) {
    float x = static_cast<float>(i) * 0.0005f;  // -100 .. 100 radians
    worst = std::max(worst, UlpDistance(Sin(x), static_cast<float>(std::sin(static_cast<double>(x)))));
    worst = std::max(worst, UlpDistance(Cos(x), static_cast<float>(std::cos(static_cast<double>(x)))));
  }
  for (int i = -20000; i <= 20000; ++i) {
    float x = static_cast<float>(i) / 20000.0f;  // -1 .. 1
    worst = std::max(worst, UlpDistance(Asin(x), static_cast<float>(std::asin(static_cast<double>(x)))));
    worst = std::max(worst, UlpDistance(Acos(x), static_cast<float>(std::acos(static_cast<double>(x)))));
  }
  for (int i = -60; i <= 60; ++i)
    for (int j = -60; j <= 60; ++j) {
      float y = static_cast<float>(i) * 0.37f, x = static_cast<float>(j) * 0.41f;
      worst = std::max(worst, UlpDistance(Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))));
    }
  EXPECT_LE(worst, 1);
}

TEST(PortableTrigTest, SpecialValuesAndSignsOfZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float pi = 3.14159265358979f;
  struct Case {
    const char* what;
    float got, want;
  };
  const Case cases[] = {
      {"sin 0", Sin(0.0f), 0.0f},
      {"cos 0", Cos(0.0f), 1.0f},
      {"atan2(+0, +0)", Atan2(0.0f, 0.0f), 0.0f},
      {"atan2(+0, -0)", Atan2(0.0f, -0.0f), pi},
      {"atan2(-0, -0)", Atan2(-0.0f, -0.0f), -pi},
      {"atan2(1, 0)", Atan2(1.0f, 0.0f), pi / 2},
      {"atan2(-1, 0)", Atan2(-1.0f, 0.0f), -pi / 2},
      {"atan2(0, -1)", Atan2(0.0f, -1.0f), pi},
      {"atan2(inf, inf)", Atan2(inf, inf), pi / 4},
      {"atan2(1, inf)", Atan2(1.0f, inf), 0.0f},
      {"asin 1", Asin(1.0f), pi / 2},
      {"acos 1", Acos(1.0f), 0.0f},
      {"acos -1", Acos(-1.0f), pi},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_TRUE(std::signbit(Atan2(-0.0f, 1.0f)));
  for (float bad : {Sin(inf), Cos(-inf), Sin(nan), Atan2(nan, 1.0f), Asin(1.0001f), Acos(-1.5f), Asin(nan)})
    EXPECT_TRUE(std::isnan(bad));
}

// The same inputs give these exact bits on every architecture (the value
// was taken on x86-64; the ARM64 run checks it under emulation).
TEST(PortableTrigTest, TheSameBitsOnEveryMachine) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](float f) {
    uint32_t b = Bits(f);
    for (int k = 0; k < 4; ++k) {
      h ^= (b >> (8 * k)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  for (int i = -50000; i <= 50000; ++i) {
    float x = static_cast<float>(i) * 0.00731f;
    mix(Sin(x));
    mix(Cos(x));
    mix(Atan2(x, 1.7f - x * 0.3f));
    float u = static_cast<float>(i) / 50000.0f;
    mix(Asin(u));
    mix(Acos(u));
  }
  EXPECT_EQ(h, 0x09957ef9c09e8062ull) << std::hex << "fingerprint 0x" << h;
}

}  // namespace
