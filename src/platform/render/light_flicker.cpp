#include "platform/render/light_flicker.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Lattice(uint32_t seed, int64_t i) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9e3779b1u ^ static_cast<uint32_t>(i >> 32) * 0x85ebca77u ^ seed;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Smoothly interpolated value noise in 0..1 along one axis.
float Noise1(uint32_t seed, double x) {
  double cell = std::floor(x);
  auto i = static_cast<int64_t>(cell);
  auto f = static_cast<float>(x - cell);
  float s = f * f * (3 - 2 * f);
  float a = Lattice(seed, i), b = Lattice(seed, i + 1);
  return a + (b - a) * s;
}

}  // namespace

uint32_t HashLightName(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

float FlickerPattern(uint32_t seed, float strength, float speedHz, double seconds) {
  if (!(strength > 0)) return 1;
  strength = std::min(strength, 1.0f);
  double x = seconds * std::max(0.0, std::isfinite(speedHz) ? static_cast<double>(speedHz) : 0.0);
  if (!std::isfinite(x)) x = 0;
  // A quick shimmer, and now and then (a slower pattern over a threshold) a
  // deep dip as if the bulb were about to go.
  float shimmer = Noise1(seed, x);
  float dips = Noise1(seed ^ 0x5bd1e995u, x * 0.23);
  float dip = std::clamp((dips - 0.62f) / 0.18f, 0.0f, 1.0f);
  dip = dip * dip * (3 - 2 * dip);
  float darkness = 0.35f * shimmer * shimmer + 0.65f * dip * (0.5f + 0.5f * shimmer);
  return 1 - strength * std::clamp(darkness, 0.0f, 1.0f);
}

}  // namespace platform
