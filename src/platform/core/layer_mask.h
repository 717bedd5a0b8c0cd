#pragma once
// A set of physics layers (bit i = layer i, 0..31). Scene files write it as
// an integer bit set or as an array of layer numbers.

#include <cstdint>

namespace platform {

struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0; }
  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return {0u}; }
  static constexpr LayerMask Of(int layer) { return {1u << layer}; }
  /// Every layer but 2 ("ignore ray").
  static constexpr LayerMask Default() { return {~(1u << 2)}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

constexpr int kIgnoreRaycastLayer = 2;

}  // namespace platform
