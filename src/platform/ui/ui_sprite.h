#pragma once
// UiSprite: the small shapes the UI draws without image files (the touch
// buttons' icons, the crosshair, a toggle's check mark). Each is drawn in
// code, once, as an anti-aliased alpha mask into the UI atlas (see
// font_atlas.h); an Image with a sprite draws that mask tinted by its
// colour, stretched to its rect.

#include <cstdint>

namespace platform {

enum class UiSprite {
  None = 0,  // a solid rectangle
  Circle,    // a filled disc
  Ring,      // a circle outline
  Dot,       // a small disc with a thin ring (the crosshair)
  Hand,      // an open hand (interact)
  Stand,     // a standing figure
  Crouch,    // a crouching figure
  Drop,      // an arrow down onto the ground
  Unhide,    // an arrow out of a doorway
  Pause,     // two bars
  Check,     // a check mark
};
inline constexpr int kUiSpriteCount = 11;  // including None

/// Draws `sprite` as coverage 0..255 into a `size` x `size` square of
/// `pixels` (row pitch `stride` bytes), replacing what was there. None
/// fills the square.
void RasteriseSprite(UiSprite sprite, int size, uint8_t* pixels, int stride);

}  // namespace platform
