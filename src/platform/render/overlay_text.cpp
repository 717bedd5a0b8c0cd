/*
 * Turns text into solid quads with stb_easy_font, one per stroke piece, and measures text by
 * laying it out the same way, so that a measured size matches what is drawn.
 */
#include "platform/render/overlay_text.h"

#include <algorithm>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {
// stb_easy_font writes its vertices in this 16 byte layout, so the fields must keep their order
// and size.
struct EasyVertex {
  float x, y, z;
  unsigned char color[4];
};
}  // namespace

Vec2 MeasureOverlayText(std::string_view text, float scale) {
  // The ink's extent: stb's own height counts a full line below the letters.
  std::vector<UiQuad> quads;
  // Laid out from the origin, so the largest corner is the size; empty text gives no quads and
  // measures zero.
  AppendOverlayText(text, {0, 0}, scale, {}, quads);
  Vec2 size;
  for (const UiQuad& q : quads) size = {std::max(size.x, q.max.x), std::max(size.y, q.max.y)};
  return size;
}

void AppendOverlayText(std::string_view text, Vec2 topLeft, float scale, Color color,
                       std::vector<UiQuad>& out) {
  if (text.empty()) return;
  std::string s(text);
  // About 270 bytes of vertices per character at most.
  std::vector<EasyVertex> buffer(s.size() * 70 + 64);
  unsigned char white[4] = {255, 255, 255, 255};
  int quads = stb_easy_font_print(0, 0, s.data(), white, buffer.data(),
                                  static_cast<int>(buffer.size() * sizeof(EasyVertex)));
  // Each quad has four vertices in order around it, so 0 and 2 are opposite corners. With
  // topLeft.x 10 and scale 2, a vertex at x = 3 lands on 16.
  for (int q = 0; q < quads; ++q) {
    const EasyVertex& a = buffer[static_cast<size_t>(q) * 4];
    const EasyVertex& c = buffer[static_cast<size_t>(q) * 4 + 2];
    UiQuad quad;
    quad.min = topLeft + Vec2{a.x, a.y} * scale;
    quad.max = topLeft + Vec2{c.x, c.y} * scale;
    quad.color = color;
    out.push_back(quad);
  }
}

}  // namespace platform
