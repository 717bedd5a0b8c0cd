#pragma once
// The UI font baked once into a single-channel atlas: Latin-1 (U+0020 to
// U+00FF) of the DejaVu Sans face at a fixed pixel height, scaled per text.
// The font file is assets/fonts/DejaVuSans.ttf when present, else the one
// the system's fonts-dejavu-core package installs. Below the glyphs the
// same atlas holds the UI's sprites (ui_sprite.h), kSpriteSize pixels
// square each, drawn even when no font reads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_sprite.h"

namespace platform {

class Engine;

class FontAtlas {
 public:
  /// One placed glyph, in the pixels of the size asked for; y down from
  /// the baseline.
  struct Glyph {
    Vec2 min, max;  // quad relative to the pen on the baseline
    Vec2 uv0, uv1;
    float advance = 0;
    bool visible = false;  // false for spaces and characters without ink
  };

  /// Logs to `engine` when its font does not read.
  explicit FontAtlas(Engine& engine);
  ~FontAtlas();

  static constexpr int kSpriteSize = 64;  // pixels of one sprite's square in the atlas

  /// Bakes the atlas on first use; false (logged once) when no font reads
  /// (the sprites are there all the same).
  bool EnsureLoaded();
  bool loaded() const;
  /// Glyph of `codepoint` at a line height of `pixelSize`; characters the
  /// atlas lacks map to '?'.
  Glyph GlyphFor(uint32_t codepoint, float pixelSize) const;
  /// Distance from the top of a line to its baseline, and line advance, at
  /// `pixelSize`.
  float Ascent(float pixelSize) const;
  float LineHeight(float pixelSize) const;
  /// Width of one line of UTF-8 text (no line breaks) at `pixelSize`.
  float Measure(const std::string& utf8, float pixelSize) const;

  /// Where `sprite` lies in the atlas (baking it on first use); false for
  /// None.
  bool SpriteUv(UiSprite sprite, Vec2& uv0, Vec2& uv1);

  UiAtlas Atlas() const;

  /// The font asset's path (the build copies it into the assets).
  static std::string FontPath();

 private:
  struct Impl;
  void BakeFont();
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

/// Decodes one UTF-8 sequence at `i`, advancing `i`; malformed bytes read as
/// U+FFFD.
uint32_t DecodeUtf8(const std::string& s, size_t& i);

}  // namespace platform
