#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int N = kTextureSize;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) & 0xffffu) / 65535.0f;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise with `cells` lattice cells across the texture, wrapping so the
// texture tiles. u, v in 0..1.
float PeriodicNoise(float u, float v, int cells, uint32_t seed) {
  float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
  auto at = [&](int ix, int iy) {
    return Hash01(static_cast<uint32_t>(((ix % cells) + cells) % cells),
                  static_cast<uint32_t>(((iy % cells) + cells) % cells), seed);
  };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float u, float v, int cells, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < 4; ++o) {
    sum += PeriodicNoise(u, v, cells << o, seed + static_cast<uint32_t>(o)) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

struct Rgb {
  float r, g, b;
};

Rgb Grey(float v) { return {v, v, v}; }

Rgb Checker(float u, float v) {
  bool odd = (static_cast<int>(u * 2) + static_cast<int>(v * 2)) % 2 != 0;
  return Grey(odd ? 0.55f : 1.0f);
}

Rgb Planks(float u, float v) {
  constexpr int kBoards = 4;
  int board = std::min(static_cast<int>(v * kBoards), kBoards - 1);
  float across = v * kBoards - static_cast<float>(board);  // 0..1 across the board
  // Each board has one joint, staggered from its neighbours.
  float joint = Hash01(static_cast<uint32_t>(board), 0, 7) * 0.5f + static_cast<float>(board % 2) * 0.5f;
  float along = u - joint;
  along -= std::floor(along);
  // One joint per board and repeat, so the tone stays the same across the
  // texture's wrap.
  float tone = 0.75f + 0.25f * Hash01(static_cast<uint32_t>(board), 0, 11);
  // Grain: stretched noise along the board.
  float grain = PeriodicNoise(u, across * 0.25f + static_cast<float>(board) * 0.25f, 8, 3) * 0.6f +
                PeriodicNoise(u, v, 64, 5) * 0.4f;
  float value = tone * (0.8f + 0.2f * grain);
  float gap = std::min(across, 1 - across);
  if (gap < 0.025f || std::min(along, 1 - along) < 0.004f) value *= 0.35f;
  return {value, value * 0.86f, value * 0.72f};
}

Rgb Noise(float u, float v) {
  float n = Fbm(u, v, 4, 21);
  float stains = PeriodicNoise(u, v, 3, 33);
  float value = 0.62f + 0.38f * n - 0.15f * std::max(0.0f, stains - 0.6f) * 2.5f;
  return Grey(std::clamp(value, 0.0f, 1.0f));
}

Rgb Tiles(float u, float v) {
  constexpr int kTiles = 4;
  float fu = u * kTiles - std::floor(u * kTiles), fv = v * kTiles - std::floor(v * kTiles);
  float edge = std::min({fu, 1 - fu, fv, 1 - fv});
  if (edge < 0.03f) return Grey(0.45f);
  auto tu = static_cast<uint32_t>(u * kTiles), tv = static_cast<uint32_t>(v * kTiles);
  float tone = 0.85f + 0.15f * Hash01(tu, tv, 41);
  float shade = edge < 0.06f ? 0.9f : 1.0f;  // slight bevel
  return Grey(tone * shade * (0.95f + 0.05f * PeriodicNoise(u, v, 32, 43)));
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

constexpr const char* kNames[kTextureKindCount] = {"none", "checker", "planks", "noise", "tiles"};

}  // namespace

std::vector<uint8_t> BuildTexture(TextureKind kind) {
  std::vector<uint8_t> px(static_cast<size_t>(N) * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / N, v = (static_cast<float>(y) + 0.5f) / N;
      Rgb c{1, 1, 1};
      switch (kind) {
        case TextureKind::None:
          break;
        case TextureKind::Checker:
          c = Checker(u, v);
          break;
        case TextureKind::Planks:
          c = Planks(u, v);
          break;
        case TextureKind::Noise:
          c = Noise(u, v);
          break;
        case TextureKind::Tiles:
          c = Tiles(u, v);
          break;
      }
      uint8_t* p = &px[(static_cast<size_t>(y) * N + x) * 4];
      p[0] = ToByte(c.r);
      p[1] = ToByte(c.g);
      p[2] = ToByte(c.b);
      p[3] = 255;
    }
  return px;
}

const char* TextureKindName(TextureKind kind) {
  int i = static_cast<int>(kind);
  return i >= 0 && i < kTextureKindCount ? kNames[i] : "none";
}

bool ParseTextureKind(std::string_view name, TextureKind& out) {
  if (name.empty()) {
    out = TextureKind::None;
    return true;
  }
  for (int i = 0; i < kTextureKindCount; ++i)
    if (name == kNames[i]) {
      out = static_cast<TextureKind>(i);
      return true;
    }
  return false;
}

}  // namespace platform
