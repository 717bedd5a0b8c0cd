/*
 * Computes each pattern as a function from a point (u, v) in one repeat to a colour, which
 * BuildTexture evaluates for every pixel and stores as opaque RGBA bytes. Variation comes from an
 * integer hash with fixed seeds, so there is no generator state and pixels can be computed in any
 * order. The noise functions blend hashed lattice values and wrap the lattice at its cell count.
 * Patterns join at the edges only while cell counts and repeats across the texture stay whole
 * numbers.
 */
#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int N = kTextureSize;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so the products give the same bits everywhere. The
  // shifts below fold high bits into the low ones, which are the bits Hash01 keeps.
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
  // With 8 cells, column 8 reads column 0, which makes the right edge meet the left. Adding
  // `cells` before the second remainder turns a negative index such as -1 into 7.
  auto at = [&](int ix, int iy) {
    return Hash01(static_cast<uint32_t>(((ix % cells) + cells) % cells),
                  static_cast<uint32_t>(((iy % cells) + cells) % cells), seed);
  };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Sums four octaves, each with twice the cells and half the weight of the one before, using seeds
// `seed` to `seed + 3`. The weights add up to 0.9375, and dividing by them brings the result back
// to 0..1.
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
  // The clamp matters only at v = 1, which would otherwise name a fifth board.
  int board = std::min(static_cast<int>(v * kBoards), kBoards - 1);
  float across = v * kBoards - static_cast<float>(board);  // 0..1 across the board
  // Each board has one joint, staggered from its neighbours.
  float joint = Hash01(static_cast<uint32_t>(board), 0, 7) * 0.5f + static_cast<float>(board % 2) * 0.5f;
  // The joint lies in 0..0.5 on even boards and 0.5..1 on odd ones. `along` is the distance past
  // it, wrapped: u = 0.1 with a joint at 0.7 gives -0.6, then 0.4.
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
  // The two limits have different units: 0.025 of a board is 1.6 pixels, and 0.004 of a repeat is
  // about 1 pixel, on each side of the line.
  if (gap < 0.025f || std::min(along, 1 - along) < 0.004f) value *= 0.35f;
  return {value, value * 0.86f, value * 0.72f};
}

Rgb Noise(float u, float v) {
  float n = Fbm(u, v, 4, 21);
  float stains = PeriodicNoise(u, v, 3, 33);
  // Stains count only above 0.6; at the noise's maximum of 1 they take off the full 0.15.
  float value = 0.62f + 0.38f * n - 0.15f * std::max(0.0f, stains - 0.6f) * 2.5f;
  return Grey(std::clamp(value, 0.0f, 1.0f));
}

Rgb Tiles(float u, float v) {
  constexpr int kTiles = 4;
  float fu = u * kTiles - std::floor(u * kTiles), fv = v * kTiles - std::floor(v * kTiles);
  // Distance to the nearest side as a fraction of a tile, so 0.03 is about 2 of the tile's 64
  // pixels.
  float edge = std::min({fu, 1 - fu, fv, 1 - fv});
  if (edge < 0.03f) return Grey(0.45f);
  auto tu = static_cast<uint32_t>(u * kTiles), tv = static_cast<uint32_t>(v * kTiles);
  float tone = 0.85f + 0.15f * Hash01(tu, tv, 41);
  float shade = edge < 0.06f ? 0.9f : 1.0f;  // slight bevel
  return Grey(tone * shade * (0.95f + 0.05f * PeriodicNoise(u, v, 32, 43)));
}

// Value noise with cellsU x cellsV lattice cells, wrapping in both.
float PeriodicNoise2(float u, float v, int cellsU, int cellsV, uint32_t seed) {
  // Unequal counts stretch the noise along the axis with fewer cells: 2 x 192, as Metal uses,
  // gives streaks far longer in u than in v.
  float x = u * static_cast<float>(cellsU), y = v * static_cast<float>(cellsV);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
  auto at = [&](int ix, int iy) {
    return Hash01(static_cast<uint32_t>(((ix % cellsU) + cellsU) % cellsU),
                  static_cast<uint32_t>(((iy % cellsV) + cellsV) % cellsV), seed);
  };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
  return top + (bottom - top) * fy;
}

// Subtracting the floor also lifts negative input into range: -0.25 becomes 0.75, where a cast to
// int would leave it negative.
float Wrap01(float x) { return x - std::floor(x); }

Rgb Tint(float value, float r, float g, float b) { return {value * r, value * g, value * b}; }

Rgb Wallpaper(float u, float v) {
  // Six stripes per repeat, wide and narrow by turns, the wide ones
  // carrying a figure: a lozenge with curled sides, in rows offset by half.
  constexpr int kStripes = 6;
  int stripe = std::min(static_cast<int>(u * kStripes), kStripes - 1);
  float across = u * kStripes - static_cast<float>(stripe);
  bool wide = stripe % 2 == 0;
  float value = wide ? 0.86f : 0.70f;
  float pinline = std::min(across, 1 - across);
  if (pinline < 0.035f) value = 0.58f;
  if (wide) {
    constexpr int kRows = 4;
    // Only stripe 2 is shifted by half a row; stripes 0 and 4 share the same phase.
    float row = v * kRows + (stripe % 4 == 0 ? 0.0f : 0.5f);
    float dy = Wrap01(row) - 0.5f, dx = across - 0.5f;
    float ax = std::fabs(dx) * 2.2f, ay = std::fabs(dy) * 2.0f;
    float curl = 0.12f * std::sin(ay * 9.0f);
    // The weighted sum of distances from the centre has diamond-shaped contours, and the sine term
    // bends them.
    float lozenge = ax + ay * 0.8f + curl;
    // Full inside 0.5 and faded out by 0.55. The inner ring around 0.26 lies within the figure, so
    // there the two terms add up to -0.04 rather than -0.16.
    float figure = 1 - std::clamp((lozenge - 0.5f) / 0.05f, 0.0f, 1.0f);
    float inner = 1 - std::clamp((std::fabs(lozenge - 0.26f) - 0.04f) / 0.03f, 0.0f, 1.0f);
    value += -0.16f * figure + 0.12f * inner;
  }
  // Age: blotches, and a darkening towards one side of each repeat.
  float age = Fbm(u, v, 4, 51);
  value *= 0.86f + 0.18f * age;
  value *= 0.97f + 0.03f * PeriodicNoise(u, v, 64, 53);
  return Tint(value, 1.0f, 0.96f, 0.86f);
}

Rgb Floorboards(float u, float v) {
  constexpr int kBoards = 6;
  int board = std::min(static_cast<int>(v * kBoards), kBoards - 1);
  float across = v * kBoards - static_cast<float>(board);
  auto b = static_cast<uint32_t>(board);
  // Two joints per board and repeat, staggered between neighbours.
  float joint = Hash01(b, 1, 61) * 0.5f;
  // Two pieces fit in a repeat, so `along` is measured in piece lengths. With a joint at 0.2 and u
  // = 0.1 it is 0.8, and `piece` is 1: the second piece, running across the wrap.
  float along = Wrap01(u * 2 - joint * 2);
  int piece = static_cast<int>(Wrap01(u - joint) * 2);
  auto pieceId = static_cast<uint32_t>(board * 2 + piece);
  float tone = 0.68f + 0.3f * Hash01(pieceId, 2, 63);
  float grain =
      PeriodicNoise2(u, v, 4, kBoards * 8, 65) * 0.5f + PeriodicNoise2(u, v, 16, kBoards * 24, 67) * 0.5f;
  float wear = Fbm(u, v, 3, 69);
  float value = tone * (0.78f + 0.22f * grain) * (0.9f + 0.2f * wear);
  float gap = std::min(across, 1 - across);
  float end = std::min(along, 1 - along);
  if (gap < 0.04f || end < 0.006f) value *= 0.25f;
  // Two nail heads near each end of a piece (distances in repeats).
  float fromEnd = end * 0.5f - 0.012f;
  for (float ny : {0.3f, 0.7f}) {
    // Converts board widths to repeats so that both distances share a unit and the nail is round.
    // Its radius of 0.004 repeats is about one pixel.
    float dy = (across - ny) / kBoards;
    if (fromEnd * fromEnd + dy * dy < 0.004f * 0.004f) value *= 0.4f;
  }
  return Tint(value, 1.0f, 0.8f, 0.62f);
}

Rgb Plaster(float u, float v) {
  float base = 0.80f + 0.08f * Fbm(u, v, 8, 71) + 0.03f * PeriodicNoise(u, v, 96, 73);
  // Cracks: thin lines where a noise field crosses one half.
  float field = Fbm(u, v, 3, 75);
  // Near zero only along the contour where the field equals one half, which is what turns a smooth
  // noise into thin lines.
  float crack = std::fabs(field - 0.5f);
  float crackLine = 1 - std::clamp((crack - 0.004f) / 0.006f, 0.0f, 1.0f);
  // Hides cracks where this slower noise is below 0.5 and shows them fully from 0.75, so they come
  // in patches.
  float crackMask = std::clamp((PeriodicNoise(u, v, 2, 77) - 0.5f) * 4, 0.0f, 1.0f);
  base *= 1 - 0.35f * crackLine * crackMask;
  // Damp: a brownish blotch where a slow noise is high.
  float damp = std::clamp((PeriodicNoise(u, v, 3, 79) - 0.7f) * 2, 0.0f, 1.0f);
  Rgb c = Tint(base, 1.0f, 0.98f, 0.94f);
  // Blue loses most and red least, which shifts the colour to brown: full damp leaves 0.82, 0.76
  // and 0.66 of the channels.
  c.r *= 1 - 0.18f * damp;
  c.g *= 1 - 0.24f * damp;
  c.b *= 1 - 0.34f * damp;
  return c;
}

Rgb Wood(float u, float v) {
  // Rings seen from the side: lines along u, bent by a slow warp.
  float warp = PeriodicNoise2(u, v, 2, 3, 81) * 1.6f + PeriodicNoise2(u, v, 5, 8, 83) * 0.4f;
  // Nine rings per repeat; the count must be whole for the top and bottom edges to meet.
  float ring = Wrap01(v * 9.0f + warp);
  // The dark band rises from 0.62 to 0.82, and the next line fades it out from 0.9 to 1, so there
  // is no hard step where `ring` wraps to 0.
  float late = std::clamp((ring - 0.62f) / 0.2f, 0.0f, 1.0f);
  late = late * (1 - std::clamp((ring - 0.9f) / 0.1f, 0.0f, 1.0f));
  float fibre = PeriodicNoise2(u, v, 4, 128, 85);
  float value = 0.82f - 0.30f * late + 0.10f * (fibre - 0.5f);
  // A knot now and then.
  float kx = Wrap01(u * 2) - 0.5f, ky = Wrap01(v * 2 + 0.3f) - 0.5f;
  float knot = kx * kx * 3 + ky * ky * 12;
  auto cellU = static_cast<uint32_t>(u * 2) % 2, cellV = static_cast<uint32_t>(std::floor(v * 2 + 0.3f)) % 2;
  // The hash decides which of the 2 x 2 cells hold a knot. It darkens to 0.55 at the centre and
  // eases to 0.95 at the rim, where `knot` is 0.05.
  if (Hash01(cellU, cellV, 87) > 0.55f && knot < 0.05f) value *= 0.55f + 8 * knot;
  return Tint(std::clamp(value, 0.0f, 1.0f), 1.0f, 0.78f, 0.55f);
}

Rgb Brick(float u, float v) {
  constexpr int kCourses = 4, kBricks = 2;
  int course = std::min(static_cast<int>(v * kCourses), kCourses - 1);
  float shifted = u * kBricks + (course % 2 ? 0.5f : 0.0f);
  // The remainder gives both halves of a brick cut by the wrap one number. In course 1, u = 0.9
  // shifts to 2.3, so brick 2 % 2 + 2 = 2, the same as at u = 0.
  auto brick = static_cast<uint32_t>(static_cast<int>(std::floor(shifted)) % kBricks + course * kBricks);
  float fu = Wrap01(shifted), fv = v * kCourses - static_cast<float>(course);
  // A brick is half a repeat wide but a quarter high, so doubling the horizontal distance gives
  // joints of equal thickness both ways.
  float mortarU = std::min(fu, 1 - fu) * 2.0f, mortarV = std::min(fv, 1 - fv);  // comparable widths
  float rough = PeriodicNoise(u, v, 48, 91);
  if (std::min(mortarU, mortarV) < 0.05f + 0.02f * rough)
    return Grey(0.55f + 0.1f * PeriodicNoise(u, v, 64, 93));
  float tone = 0.62f + 0.25f * Hash01(brick, 3, 95);
  float value = tone * (0.85f + 0.15f * rough) * (0.9f + 0.1f * Fbm(u, v, 8, 97));
  return {value, value * 0.55f, value * 0.42f};
}

Rgb Carpet(float u, float v) {
  float pile = PeriodicNoise(u, v, 128, 101) * 0.5f + PeriodicNoise(u, v, 64, 103) * 0.5f;
  // A faded diamond lattice, three diamonds per repeat.
  float du = Wrap01(u * 3) - 0.5f, dv = Wrap01(v * 3) - 0.5f;
  float diamond = std::fabs(du) + std::fabs(dv);
  // A line rather than a filled shape: full within 0.04 of the contour at 0.35 and gone at 0.07.
  float band = 1 - std::clamp((std::fabs(diamond - 0.35f) - 0.04f) / 0.03f, 0.0f, 1.0f);
  float wear = Fbm(u, v, 3, 105);
  float value = (0.62f + 0.2f * pile) * (1 - 0.22f * band) * (0.85f + 0.2f * wear);
  return Tint(value, 1.0f, 0.9f, 0.88f);
}

Rgb Metal(float u, float v) {
  // Brushed: streaks along u.
  float streaks = PeriodicNoise2(u, v, 2, 192, 111) * 0.6f + PeriodicNoise2(u, v, 8, 96, 113) * 0.4f;
  float value = 0.66f + 0.16f * streaks;
  value *= 0.9f + 0.1f * Fbm(u, v, 4, 115);
  // A seam round the panel (the repeat's edge) and a rivet at each corner
  // and mid-side, a little in from it.
  float edge = std::min({u, 1 - u, v, 1 - v});
  // About 2 pixels of dark seam, then a lighter rim of the same width inside it.
  if (edge < 0.008f)
    value *= 0.45f;
  else if (edge < 0.016f)
    value *= 1.12f;
  for (float cx : {0.04f, 0.5f, 0.96f})
    for (float cy : {0.04f, 0.5f, 0.96f}) {
      if (cx == 0.5f && cy == 0.5f) continue;
      float dx = u - cx, dy = v - cy, d2 = dx * dx + dy * dy;
      // Replaces the brushed value instead of scaling it. Brightness falls from 0.85 at the centre
      // to 0.49 at the rim, about 3.4 pixels out.
      if (d2 < 0.00018f) value = 0.85f - 2000.0f * d2;
    }
  return Tint(std::clamp(value, 0.0f, 1.0f), 0.95f, 0.97f, 1.0f);
}

// Clamping comes first because patterns may leave 0..1, and the cast to a byte would wrap such
// values.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Indexed by the enum's value, so the order must match TextureKind.
constexpr const char* kNames[kTextureKindCount] = {"none",  "checker",   "planks",      "noise",
                                                   "tiles", "wallpaper", "floorboards", "plaster",
                                                   "wood",  "brick",     "carpet",      "metal"};

}  // namespace

std::vector<uint8_t> BuildTexture(TextureKind kind) {
  std::vector<uint8_t> px(static_cast<size_t>(N) * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Samples pixel centres, so u and v run from 0.5/256 to 255.5/256 and never reach 0 or 1.
      // The step across the wrap then equals the step between neighbours.
      float u = (static_cast<float>(x) + 0.5f) / N, v = (static_cast<float>(y) + 0.5f) / N;
      // White is the neutral colour for a multiplied texture, and None keeps it.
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
        case TextureKind::Wallpaper:
          c = Wallpaper(u, v);
          break;
        case TextureKind::Floorboards:
          c = Floorboards(u, v);
          break;
        case TextureKind::Plaster:
          c = Plaster(u, v);
          break;
        case TextureKind::Wood:
          c = Wood(u, v);
          break;
        case TextureKind::Brick:
          c = Brick(u, v);
          break;
        case TextureKind::Carpet:
          c = Carpet(u, v);
          break;
        case TextureKind::Metal:
          c = Metal(u, v);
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

// On an unknown name `out` keeps its old value.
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

std::string TextureKindNameList() {
  std::string names;
  for (int i = 0; i < kTextureKindCount; ++i) names += (i ? ", " : "") + std::string(kNames[i]);
  return names;
}

}  // namespace platform
