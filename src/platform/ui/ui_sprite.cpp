/*
 * Rasterises the UI's small shapes into alpha masks. RasteriseSprite samples Distance at each
 * pixel centre and turns the signed distance into coverage. Distance builds the shapes from discs,
 * capsules, rounded boxes and triangles, joined with std::min, in unit coordinates that do not
 * depend on the mask size.
 */
#include "platform/ui/ui_sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// A shape as a signed distance (negative inside) in the unit square, +y
// down. Each sprite is the union of a few of them.
struct P {
  float x, y;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// A stroke of radius r along the segment a..b (a disc when a == b).
float Capsule(P p, P a, P b, float r) {
  float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
  float len2 = bx * bx + by * by;
  // t is how far along a..b the point nearest to p lies. Clamping it makes the ends round: with a
  // = (0,0), b = (1,0) and p = (1.5,0), t drops from 1.5 to 1 and the distance is 0.5 - r. A zero
  // length would divide by zero, so it uses a.
  float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(px - bx * t, py - by * t) - r;
}

// A box from lo to hi with corners rounded by r.
float RoundBox(P p, P lo, P hi, float r) {
  float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
  // The box shrinks by r here and the distance drops by r at the end, so the sides stay at lo and
  // hi and only the corners are rounded.
  float hx = (hi.x - lo.x) * 0.5f - r, hy = (hi.y - lo.y) * 0.5f - r;
  float qx = std::abs(p.x - cx) - hx, qy = std::abs(p.y - cy) - hy;
  // Outside the shrunk box the first term is the distance to it; inside, that term is 0 and the
  // second gives the negative distance to the nearest side.
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A triangle a, b, c (either winding).
float Triangle(P p, P a, P b, P c) {
  auto edge = [&](P e0, P e1) {
    float ex = e1.x - e0.x, ey = e1.y - e0.y, wx = p.x - e0.x, wy = p.y - e0.y;
    // The corners must differ, as a zero-length edge would divide zero by zero.
    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    return Length(wx - ex * t, wy - ey * t);
  };
  float d = std::min({edge(a, b), edge(b, c), edge(c, a)});
  auto side = [&](P e0, P e1) { return (e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x); };
  float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
  // All three signs agreeing means inside, whichever way the corners run; zero counts for both.
  bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  return inside ? -d : d;
}

float Distance(UiSprite sprite, P p) {
  switch (sprite) {
    case UiSprite::None:
      // Far enough inside to give full coverage at every size.
      return -1;
    case UiSprite::Circle:
      return Length(p.x - 0.5f, p.y - 0.5f) - 0.46f;
    case UiSprite::Ring:
      // Taking abs(distance to the circle) minus half the width leaves an outline, here covering
      // radii 0.31 to 0.45.
      return std::abs(Length(p.x - 0.5f, p.y - 0.5f) - 0.38f) - 0.07f;
    case UiSprite::Dot:
      return std::min(Length(p.x - 0.5f, p.y - 0.5f) - 0.16f,
                      std::abs(Length(p.x - 0.5f, p.y - 0.5f) - 0.4f) - 0.05f);
    case UiSprite::Hand: {
      float d = RoundBox(p, {0.3f, 0.44f}, {0.72f, 0.86f}, 0.1f);
      const float tips[4][2] = {{0.35f, 0.2f}, {0.46f, 0.12f}, {0.57f, 0.14f}, {0.67f, 0.24f}};
      // Each finger starts at y = 0.5, within the palm that begins at 0.44, so the union has no
      // gap.
      for (const auto& t : tips) d = std::min(d, Capsule(p, {t[0], 0.5f}, {t[0], t[1]}, 0.052f));
      return std::min(d, Capsule(p, {0.34f, 0.7f}, {0.16f, 0.5f}, 0.058f));
    }
    case UiSprite::Stand: {
      float d = Length(p.x - 0.5f, p.y - 0.14f) - 0.1f;
      d = std::min(d, Capsule(p, {0.5f, 0.3f}, {0.5f, 0.58f}, 0.085f));
      d = std::min(d, Capsule(p, {0.5f, 0.33f}, {0.33f, 0.56f}, 0.05f));
      d = std::min(d, Capsule(p, {0.5f, 0.33f}, {0.67f, 0.56f}, 0.05f));
      d = std::min(d, Capsule(p, {0.47f, 0.6f}, {0.4f, 0.9f}, 0.06f));
      return std::min(d, Capsule(p, {0.53f, 0.6f}, {0.6f, 0.9f}, 0.06f));
    }
    case UiSprite::Crouch: {
      float d = Length(p.x - 0.62f, p.y - 0.38f) - 0.1f;
      d = std::min(d, Capsule(p, {0.55f, 0.52f}, {0.36f, 0.66f}, 0.085f));
      d = std::min(d, Capsule(p, {0.53f, 0.54f}, {0.7f, 0.7f}, 0.05f));
      d = std::min(d, Capsule(p, {0.36f, 0.68f}, {0.58f, 0.74f}, 0.06f));
      d = std::min(d, Capsule(p, {0.58f, 0.74f}, {0.56f, 0.9f}, 0.06f));
      return std::min(d, Capsule(p, {0.34f, 0.7f}, {0.28f, 0.9f}, 0.06f));
    }
    case UiSprite::Drop: {
      // The shaft runs into the arrowhead, which starts at 0.46, while the ground line stays apart
      // at 0.88.
      float d = Capsule(p, {0.5f, 0.12f}, {0.5f, 0.5f}, 0.075f);
      d = std::min(d, Triangle(p, {0.26f, 0.46f}, {0.74f, 0.46f}, {0.5f, 0.74f}));
      return std::min(d, Capsule(p, {0.2f, 0.88f}, {0.8f, 0.88f}, 0.045f));
    }
    case UiSprite::Unhide: {
      // The doorway: an open frame on the left; the arrow leaves it.
      float d = Capsule(p, {0.16f, 0.14f}, {0.16f, 0.86f}, 0.045f);
      d = std::min(d, Capsule(p, {0.16f, 0.14f}, {0.5f, 0.14f}, 0.045f));
      d = std::min(d, Capsule(p, {0.16f, 0.86f}, {0.5f, 0.86f}, 0.045f));
      d = std::min(d, Capsule(p, {0.34f, 0.5f}, {0.72f, 0.5f}, 0.07f));
      return std::min(d, Triangle(p, {0.66f, 0.28f}, {0.92f, 0.5f}, {0.66f, 0.72f}));
    }
    case UiSprite::Pause:
      return std::min(RoundBox(p, {0.24f, 0.18f}, {0.42f, 0.82f}, 0.04f),
                      RoundBox(p, {0.58f, 0.18f}, {0.76f, 0.82f}, 0.04f));
    case UiSprite::Check:
      return std::min(Capsule(p, {0.18f, 0.52f}, {0.42f, 0.76f}, 0.08f),
                      Capsule(p, {0.42f, 0.76f}, {0.84f, 0.24f}, 0.08f));
  }
  // A value outside the enum lies wholly outside its shape and draws an empty mask.
  return 1;
}

}  // namespace

void RasteriseSprite(UiSprite sprite, int size, uint8_t* pixels, int stride) {
  if (size <= 0 || !pixels) return;
  const float pixel = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      P p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
      // Coverage of the pixel: one pixel of soft edge around the shape.
      float coverage = std::clamp(0.5f - Distance(sprite, p) / pixel, 0.0f, 1.0f);
      // A centre right on the outline has coverage 0.5 and stores 128; half a pixel further in
      // stores 255, half a pixel out 0. Bytes beyond size in each row are left alone, so the
      // square can sit inside a wider image.
      pixels[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
  }
}

}  // namespace platform
