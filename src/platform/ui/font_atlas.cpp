/*
 * Bakes a font's glyphs and a row of sprites into one single-channel bitmap, then answers glyph,
 * metric and UV queries by scaling what was baked at one height. EnsureLoaded does the work once:
 * BakeFont fills the glyph rows, then the sprite row is appended below them. SpriteUv triggers
 * that itself, but the const queries do not, so until EnsureLoaded has run GlyphFor gives empty
 * glyphs and the metrics are zero. Measure walks a string through DecodeUtf8 and adds up the
 * advances.
 */
#include "platform/ui/font_atlas.h"

#include <vector>

#include "platform/app/assets.h"
#include "platform/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace platform {

namespace {
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;  // U+0020 .. U+00FF
constexpr float kBakeHeight = 48;
constexpr int kAtlasWidth = 1024;
// Copied into the build's assets from the distribution's font package.
constexpr const char* kFontAsset = "fonts/DejaVuSans.ttf";
}  // namespace

struct FontAtlas::Impl {
  bool tried = false;
  bool ok = false;
  int width = kAtlasWidth;
  int height = 0;      // the whole atlas
  int fontHeight = 0;  // rows of glyphs; the sprites lie below
  std::vector<uint8_t> pixels;
  stbtt_bakedchar chars[kCharCount] = {};
  float ascent = 0, descent = 0, lineGap = 0;  // at kBakeHeight
};

FontAtlas::FontAtlas(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

std::string FontAtlas::FontPath() { return AssetPath(kFontAsset); }

bool FontAtlas::loaded() const { return impl_->ok; }

namespace {
constexpr int kSpritePitch = FontAtlas::kSpriteSize + 2;  // a pixel of clear border all round
}

bool FontAtlas::EnsureLoaded() {
  Impl& m = *impl_;
  if (m.tried) return m.ok;
  // Set before baking, so a font that fails is neither read nor logged again.
  m.tried = true;
  BakeFont();
  // The sprites go below whatever the glyphs took.
  m.fontHeight = m.ok ? m.height : 0;
  // The sprite row adds 66 pixels: 512 glyph rows give a height of 578, and without a font the
  // atlas is that row alone. GlyphFor divides by this final height, so its V coordinates hold only
  // once the row has been added.
  m.height = m.fontHeight + kSpritePitch;
  // The width stays the same, so growing the vector keeps the glyph rows where they are and only
  // adds clear ones at the end.
  m.pixels.resize(static_cast<size_t>(m.width) * static_cast<size_t>(m.height), 0);
  // Slot 0 belongs to None and stays blank. All slots share one row, so at 66 pixels each the
  // 1024-pixel width holds 15 of them, None included; more would need a second row here and in
  // SpriteUv.
  for (int i = 1; i < kUiSpriteCount; ++i) {
    size_t x = static_cast<size_t>(i * kSpritePitch + 1), y = static_cast<size_t>(m.fontHeight + 1);
    RasteriseSprite(static_cast<UiSprite>(i), kSpriteSize, m.pixels.data() + y * m.width + x, m.width);
  }
  return m.ok;
}

bool FontAtlas::SpriteUv(UiSprite sprite, Vec2& uv0, Vec2& uv1) {
  int i = static_cast<int>(sprite);
  if (i <= 0 || i >= kUiSpriteCount) return false;
  EnsureLoaded();
  const Impl& m = *impl_;
  // Must match the placement in EnsureLoaded. Sprite 4 starts at x = 4 * 66 + 1 = 265, just inside
  // its clear border.
  float x = static_cast<float>(i * kSpritePitch + 1), y = static_cast<float>(m.fontHeight + 1);
  float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
  uv0 = {x / w, y / h};
  uv1 = {(x + kSpriteSize) / w, (y + kSpriteSize) / h};
  return true;
}

void FontAtlas::BakeFont() {
  Impl& m = *impl_;
  std::string path = FontPath();
  std::string bytes;
  if (Status r = ReadAsset(kFontAsset, bytes); !r.ok()) Log(engine_, "UI font: " + r.message());
  std::vector<unsigned char> data(bytes.begin(), bytes.end());
  stbtt_fontinfo info;
  // An empty read becomes offset -1, so the font parser is not handed an empty buffer.
  int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
    Log(engine_, "UI font \"" + path + "\" does not read; texts will not draw");
    return;
  }
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&info, &a, &d, &g);
  float s = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
  m.ascent = a * s;
  m.descent = d * s;
  m.lineGap = g * s;
  // Takes the first height at which the whole character range fits, as the bake returns a positive
  // value only then. Each try starts from a cleared bitmap, so glyphs left by a failed smaller one
  // do not remain.
  for (int h : {512, 1024, 2048}) {
    m.pixels.assign(static_cast<size_t>(m.width) * h, 0);
    if (stbtt_BakeFontBitmap(data.data(), offset, kBakeHeight, m.pixels.data(), m.width, h, kFirstChar,
                             kCharCount, m.chars) > 0) {
      m.height = h;
      m.ok = true;
      break;
    }
  }
  if (!m.ok) {
    // Leaves no half-baked glyphs behind; EnsureLoaded then starts the sprite row at the top.
    m.pixels.clear();
    Log(engine_, "UI font \"" + path + "\" does not fit its atlas; texts will not draw");
  }
}

FontAtlas::Glyph FontAtlas::GlyphFor(uint32_t cp, float pixelSize) const {
  Glyph g;
  const Impl& m = *impl_;
  if (!m.ok) return g;
  // U+007F..U+009F are control characters without glyphs.
  if (cp < kFirstChar || cp >= static_cast<uint32_t>(kFirstChar + kCharCount) || (cp >= 0x7F && cp < 0xA0))
    cp = '?';
  const stbtt_bakedchar& b = m.chars[cp - kFirstChar];
  // Only the quad and the advance scale with the text size, while the UVs keep pointing at the
  // baked pixels. At a pixelSize of 24, s is 0.5 and a baked advance of 30 becomes 15.
  float s = pixelSize / kBakeHeight;
  g.min = {b.xoff * s, b.yoff * s};
  g.max = g.min + Vec2{static_cast<float>(b.x1 - b.x0) * s, static_cast<float>(b.y1 - b.y0) * s};
  g.uv0 = {static_cast<float>(b.x0) / m.width, static_cast<float>(b.y0) / m.height};
  g.uv1 = {static_cast<float>(b.x1) / m.width, static_cast<float>(b.y1) / m.height};
  g.advance = b.xadvance * s;
  g.visible = b.x1 > b.x0 && b.y1 > b.y0;
  return g;
}

float FontAtlas::Ascent(float pixelSize) const { return impl_->ascent * pixelSize / kBakeHeight; }

float FontAtlas::LineHeight(float pixelSize) const {
  const Impl& m = *impl_;
  // The font's descent is negative below the baseline, so subtracting it adds the depth.
  return (m.ascent - m.descent + m.lineGap) * pixelSize / kBakeHeight;
}

float FontAtlas::Measure(const std::string& utf8, float pixelSize) const {
  float w = 0;
  // DecodeUtf8 moves i on by at least one byte even for malformed input, so the loop ends.
  // Advances are summed without kerning.
  for (size_t i = 0; i < utf8.size();) w += GlyphFor(DecodeUtf8(utf8, i), pixelSize).advance;
  return w;
}

UiAtlas FontAtlas::Atlas() const {
  const Impl& m = *impl_;
  if (m.pixels.empty()) return {};
  // The pixel pointer refers to this atlas's own vector, so it is good only while the atlas lives
  // and after baking has finished resizing it.
  return {m.width, m.height, m.pixels.data(), 1};
}

// The caller must keep i below s.size(), as the lead byte is read unchecked.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The lead byte's top bits give the number of bytes that follow; -1 marks a stray continuation
  // byte or an invalid lead.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload bits. For C3 A9 it leaves 3, and the loop makes (3 <<
  // 6) | 0x29 = 0xE9.
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  size_t start = i++;
  for (int k = 0; k < extra; ++k, ++i) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) {
      // Goes back to just after the lead byte so that what broke the sequence is decoded on its
      // own: C3 41 yields U+FFFD and then 'A'.
      i = start + 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  return cp;
}

}  // namespace platform
