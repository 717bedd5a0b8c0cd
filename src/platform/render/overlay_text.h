#pragma once
// Plain block-letter text for the debug readout and the suspended
// placeholder, as UI quads (screen pixels, top-left origin). Printable
// ASCII only; '\n' starts a new line.

#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/ui/ui_draw.h"

namespace platform {

/// Size of the letters of `text` in pixels at `scale` (1 = capitals 7 pixels tall).
Vec2 MeasureOverlayText(std::string_view text, float scale);
/// Appends the quads of `text` with its top-left corner at `topLeft`.
void AppendOverlayText(std::string_view text, Vec2 topLeft, float scale, Color color,
                       std::vector<UiQuad>& out);

}  // namespace platform
