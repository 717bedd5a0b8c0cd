// What the renderer receives: quads back to front for visible elements,
// images cut to their fill and tinted by their button, text glyphs sampled
// from a baked atlas.

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

using platform::Color;
using platform::UiQuad;
using uitest::CanvasObject;
using uitest::UiObject;

// Tests describe a scene as JSON text, hand it to Load and compare the quads built from it.
class DrawTest : public uitest::UiTest {
 protected:
  // Builds the list anew from the components as they are now, so a test can change a field and
  // call it again without loading the scene a second time.
  std::vector<UiQuad> Draw(int w = 1280, int h = 720) {
    std::vector<UiQuad> out{UiQuad{}};  // stale content is replaced
    ui().BuildDrawList(w, h, out);
    return out;
  }
  // Gives the JSON of one Image component. The comma before extra is added here, so callers pass
  // bare fields without a leading one.
  static std::string Solid(const char* rgba, const std::string& extra = "") {
    return std::string(R"({"type":"Image","color":)") + rgba + (extra.empty() ? "" : "," + extra) + "}";
  }
  // Anchors and pivot all sit at the lower-left corner, so x and y are the canvas position of the
  // box's own lower-left corner relative to its parent, with +y up.
  static std::string Box(float x, float y, float w, float h) {
    return R"("anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[)" + std::to_string(w) + "," +
           std::to_string(h) + R"(],"anchoredPosition":[)" + std::to_string(x) + "," + std::to_string(y) +
           "]";
  }
};

TEST_F(DrawTest, VisibleImagesComeBackToFrontInCanvasThenSiblingOrder) {
  // Eight images, of which four must draw. The others drop out for four separate reasons: zero
  // alpha, a disabled component, an inactive object and a fill of 0. The hud comes first in the
  // text but has the higher sortingOrder, so creation order alone would put it at the wrong end.
  Load(CanvasObject("hud", R"("sortingOrder":1)") + "," +
       UiObject("hudImage", "hud", Box(0, 0, 10, 10), Solid("[1,0,0,1]")) + "," + CanvasObject("main") + "," +
       UiObject("panel", "main", Box(0, 0, 100, 100), Solid("[0,1,0,1]")) + "," +
       UiObject("child", "panel", Box(10, 10, 20, 20), Solid("[0,0,1,1]")) + "," +
       UiObject("clear", "panel", Box(0, 0, 5, 5), Solid("[1,1,1,0]")) + "," +  // alpha 0
       UiObject("off", "panel", Box(0, 0, 5, 5), Solid("[1,1,1,1]", R"("enabled":false)")) + "," +
       R"({"id":"hiddenPanel","parent":"main","active":false,"components":[)" + Solid("[1,1,1,1]") + "]}," +
       UiObject("empty", "main", Box(0, 0, 5, 5), Solid("[1,1,0,1]", R"("fillAmount":0)")) + "," +
       UiObject("last", "main", Box(200, 0, 10, 10), Solid("[0.5,0.5,0.5,1]")));
  std::vector<UiQuad> q = Draw();
  // ASSERT, because the lines below index the list.
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].color, (Color{0, 1, 0, 1}));  // panel
  EXPECT_EQ(q[1].color, (Color{0, 0, 1, 1}));  // its child, above it
  EXPECT_EQ(q[2].color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(q[3].color, (Color{1, 0, 0, 1}));  // the higher canvas, made first, on top
  // Screen pixels from the top-left: the child's lower-left corner is at canvas (10, 10).
  EXPECT_EQ(q[1].min, (platform::Vec2{10, 690}));
  // The child covers canvas y 10..30, and the flip on a 720 px screen gives 720 - 30 = 690 to 720
  // - 10 = 710.
  EXPECT_EQ(q[1].max, (platform::Vec2{30, 710}));
  EXPECT_FALSE(q[1].textured);
}

TEST_F(DrawTest, FillCutsTheQuadFromItsOrigin) {
  // Fill 0.25 of a 200 px width leaves 50 px: x 100..150 from the default origin on the left, or
  // 250..300 with origin 1 on the right. Vertical fill starts at the bottom, so half of the 100 px
  // height keeps screen y 570..620, and origin 1 keeps the top half, 520..570.
  struct Case {
    const char* fill;
    platform::Vec2 min, max;
  };
  // A 200x100 bar with its lower-left corner at canvas (100, 100): screen x
  // 100..300, y 520..620.
  const Case cases[] = {
      {R"("fillAmount":0.25)", {100, 520}, {150, 620}},
      {R"("fillAmount":0.25,"fillOrigin":1)", {250, 520}, {300, 620}},
      {R"("fillAmount":0.5,"fillMethod":"Vertical")", {100, 570}, {300, 620}},
      {R"("fillAmount":0.5,"fillMethod":"Vertical","fillOrigin":1)", {100, 520}, {300, 570}},
  };
  for (const Case& c : cases) {
    Load(CanvasObject("canvas") + "," +
         UiObject("bar", "canvas", Box(100, 100, 200, 100), Solid("[1,1,1,1]", c.fill)));
    std::vector<UiQuad> q = Draw();
    // One quad each turn, so the bar of the turn before must be gone after Load.
    ASSERT_EQ(q.size(), 1u) << c.fill;
    EXPECT_EQ(q[0].min, c.min) << c.fill;
    EXPECT_EQ(q[0].max, c.max) << c.fill;
  }
}

TEST_F(DrawTest, AButtonTintsItsImageByState) {
  Load(CanvasObject("canvas") + "," +
       UiObject("button", "canvas", Box(0, 0, 100, 100),
                Solid("[1,1,1,1]") + R"(,{"type":"Button","disabledColor":[0.5,0.5,0.5,0.5]})"));
  // At rest the tint leaves the white image as it is.
  EXPECT_EQ(Draw()[0].color, (Color{1, 1, 1, 1}));
  // The button covers screen x 0..100 and y 620..720, so this is its centre. The Step is needed
  // for the queued pointer event to be handled before drawing.
  Pointer("down", 50, 670);
  Step();
  EXPECT_EQ(Draw()[0].color, (Color{0.78f, 0.78f, 0.78f, 1}));
  // The pointer is still down, so the disabled colour must win over the pressed one. No Step runs
  // in between: the tint follows the field at the next draw.
  Get<platform::Button>("button").interactable = false;
  EXPECT_EQ(Draw()[0].color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(DrawTest, TextDrawsGlyphsFromTheAtlasInsideItsRect) {
  Load(
      CanvasObject("canvas") + "," +
      UiObject(
          "lives", "canvas", Box(100, 100, 400, 100),
          R"({"type":"Text","text":"Lives: 3","fontSize":40,"color":[1,0,0,1],"alignment":"MiddleCenter"})"));
  std::vector<UiQuad> q = Draw();
  // "Lives: 3" has eight characters, and the space gives no quad.
  ASSERT_EQ(q.size(), 7u);  // the space has no ink
  platform::UiAtlas atlas = ui().Atlas();
  ASSERT_GT(atlas.width, 0);
  ASSERT_NE(atlas.alpha, nullptr);
  // The quads would look right even over an empty atlas, so at least one well-inked texel is asked
  // for.
  EXPECT_TRUE(
      std::any_of(atlas.alpha, atlas.alpha + atlas.width * atlas.height, [](uint8_t a) { return a > 128; }));
  // The bounds start inside out, so that the first glyph replaces all four.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const UiQuad& g : q) {
    EXPECT_TRUE(g.textured);
    EXPECT_EQ(g.color, (Color{1, 0, 0, 1}));
    EXPECT_GE(g.uv0.x, 0);
    EXPECT_LE(g.uv1.x, 1);
    EXPECT_LT(g.uv0.x, g.uv1.x);
    left = std::min(left, g.min.x);
    right = std::max(right, g.max.x);
    top = std::min(top, g.min.y);
    bottom = std::max(bottom, g.max.y);
  }
  // Centred in screen x 100..500, y 520..620, and about 40 px tall.
  EXPECT_NEAR((left + right) / 2, 300, 4);
  // The tolerance is wider than across, because no letter here reaches below the baseline and the
  // ink need not be centred within its line.
  EXPECT_NEAR((top + bottom) / 2, 570, 8);
  EXPECT_GT(bottom - top, 20);
  EXPECT_LT(bottom - top, 45);

  // Drawn twice as large on a screen twice the size.
  std::vector<UiQuad> big = Draw(2560, 1440);
  // The count must match before the first glyphs are compared, and a change of size must not lose
  // a glyph.
  ASSERT_EQ(big.size(), q.size());
  EXPECT_NEAR(big[0].max.x - big[0].min.x, 2 * (q[0].max.x - q[0].min.x), 1.5);
}

TEST_F(DrawTest, ASpriteDrawsItsShapeFromTheAtlasStretchedToTheRect) {
  // A 100x100 icon with its lower-left corner at canvas (100, 100): screen x
  // 100..200, y 520..620.
  Load(CanvasObject("canvas") + "," +
       UiObject("icon", "canvas", Box(100, 100, 100, 100), Solid("[1,0.5,0,0.8]", R"("sprite":"hand")")) +
       "," +
       UiObject("half", "canvas", Box(300, 100, 100, 100),
                Solid("[1,1,1,1]", R"("sprite":"circle","fillAmount":0.5)")));
  std::vector<UiQuad> q = Draw();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_TRUE(q[0].textured);
  // The image's colour tints the sprite, alpha included.
  EXPECT_EQ(q[0].color, (Color{1, 0.5f, 0, 0.8f}));
  EXPECT_EQ(q[0].min, (platform::Vec2{100, 520}));
  EXPECT_EQ(q[0].max, (platform::Vec2{200, 620}));
  platform::UiAtlas atlas = ui().Atlas();
  ASSERT_NE(atlas.alpha, nullptr);
  // The shape covers some of its square and leaves its corners clear.
  auto at = [&](float u, float v) {
    // A u of exactly 1 would index one past the row. In an atlas 512 wide it gives 512, which the
    // clamp brings back to 511.
    int x = std::clamp(static_cast<int>(u * static_cast<float>(atlas.width)), 0, atlas.width - 1);
    int y = std::clamp(static_cast<int>(v * static_cast<float>(atlas.height)), 0, atlas.height - 1);
    return atlas.alpha[static_cast<size_t>(y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x)];
  };
  const platform::Vec2 uv0 = q[0].uv0, uv1 = q[0].uv1;
  // Sampled 1% in from the corner, where the shape must leave next to no ink.
  EXPECT_LT(at(uv0.x + 0.01f * (uv1.x - uv0.x), uv0.y + 0.01f * (uv1.y - uv0.y)), 8) << "corner";
  // Samples the centres of a 10x10 grid over the sprite, at 0.05, 0.15 and so on. Between 16 and
  // 84 inked points out of 100 means a shape, neither an empty cell nor a solid square.
  int inked = 0;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      if (at(uv0.x + (i + 0.5f) / 10 * (uv1.x - uv0.x), uv0.y + (j + 0.5f) / 10 * (uv1.y - uv0.y)) > 128)
        ++inked;
  EXPECT_GT(inked, 15);
  EXPECT_LT(inked, 85);
  // The fill cuts the sprite's uv with its rect: half the disc.
  EXPECT_TRUE(q[1].textured);
  EXPECT_EQ(q[1].max.x - q[1].min.x, 50);
  // The uv width of the whole hand stands in for that of the whole circle, so this needs both
  // sprites to take up the same width in the atlas. Without the cut, the half rect would show the
  // full disc squeezed.
  EXPECT_NEAR(q[1].uv1.x - q[1].uv0.x, (uv1.x - uv0.x) * 0.5f, 1e-6);
}

TEST_F(DrawTest, TextWrapsAtWordsAndBreaksAtNewlines) {
  struct Case {
    const char* text;
    bool wrap;
    int lines;
  };
  const Case cases[] = {
      {"Door is locked", true, 1},
      {"the key opens the kitchen door", true, 3},  // ~480 px of text in a 200 px box
      {"the key opens the kitchen door", false, 1},
      {"two\nlines", true, 2},
      {"Unbreakablewordthatislong", true, 1},
  };
  for (const Case& c : cases) {
    Load(CanvasObject("canvas") + "," +
         UiObject("t", "canvas", Box(0, 0, 200, 300), R"({"type":"Text","fontSize":30})"));
    auto& t = Get<platform::Text>("t");
    // Set on the component and not in the scene text, so the newline needs no JSON escape.
    t.text = c.text;
    t.wrap = c.wrap;
    std::vector<float> tops;
    for (const UiQuad& g : Draw()) {
      // Counts lines by the bottom edges of glyphs. Letters such as p and y reach lower than their
      // neighbours, so edges less than 12 px apart count as one line, while lines of 30-unit text
      // lie further apart than that.
      bool known = std::any_of(tops.begin(), tops.end(), [&](float y) { return std::abs(y - g.max.y) < 12; });
      if (!known) tops.push_back(g.max.y);
    }
    // A word wider than the box stays on one line, as there is no space to break at.
    EXPECT_EQ(static_cast<int>(tops.size()), c.lines) << c.text;
  }
}

TEST_F(DrawTest, CharactersOutsideTheAtlasDrawAsQuestionMarks) {
  Load(CanvasObject("canvas") + "," +
       UiObject("t", "canvas", Box(0, 0, 400, 100), R"({"type":"Text","fontSize":30})"));
  auto& t = Get<platform::Text>("t");
  t.text = "?";
  // Kept as a copy to compare with: equal uv0 means that the same glyph was taken from the atlas.
  UiQuad question = Draw().at(0);
  t.text = "\xE2\x98\x83";  // a snowman, beyond Latin-1
  std::vector<UiQuad> q = Draw();
  // The snowman is three bytes of UTF-8 and must give one quad, not three.
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].uv0, question.uv0);
  t.text = "\xC3\xA9";  // e acute is in the atlas
  q = Draw();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_NE(q[0].uv0, question.uv0);
  t.text = "\xC3";  // a cut-off sequence
  // The lead byte promises a second one that is not there. Decoding must stop at the end of the
  // string and still draw one glyph.
  EXPECT_EQ(Draw().size(), 1u);
}

}  // namespace
