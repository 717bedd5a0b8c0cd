#pragma once
// What the UI hands to the renderer each frame: screen-space quads in
// drawing order (back to front), solid or sampled from the font atlas.
// Screen pixels, origin at the top-left corner, +y down.

#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace platform {

struct UiQuad {
  Vec2 min;               // top-left corner, pixels
  Vec2 max;               // bottom-right corner, pixels
  Color color;            // multiplied with the texture; alpha 0 draws nothing
  bool textured = false;  // sample the font atlas (alpha) over uv0..uv1
  Vec2 uv0, uv1;          // atlas coordinates 0..1
};

/// Single-channel glyph atlas the text quads sample; `version` changes when
/// the pixels change so the renderer knows to upload again.
struct UiAtlas {
  int width = 0, height = 0;
  const uint8_t* alpha = nullptr;  // width * height bytes
  int version = 0;
};

/// Implemented by the UI subsystem, read by the renderer after LateUpdate.
class UiDrawSource {
 public:
  virtual ~UiDrawSource() = default;
  virtual void BuildDrawList(int screenWidth, int screenHeight, std::vector<UiQuad>& out) = 0;
  virtual UiAtlas Atlas() const = 0;
};

}  // namespace platform
