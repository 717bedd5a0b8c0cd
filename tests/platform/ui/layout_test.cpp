// Canvas scaling and rect placement: where designers' anchors, pivots,
// sizes and offsets put an element, in canvas units and on the screen, and
// how screen points convert into an element's own coordinates.

#include <cmath>

#include "platform/ui/canvas.h"
#include "ui_fixture.h"

namespace {

using platform::Canvas;
using platform::RectTransform;
using platform::UiRect;
using platform::Vec2;
using uitest::CanvasObject;
using uitest::UiObject;

// Adds nothing to the fixture and just gives these tests their own suite name.
class LayoutTest : public uitest::UiTest {};

// A failure is reported at these lines and not at the caller's, so what is needed to tell the
// cases apart. The tolerance allows for float rounding in scaled positions.
void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  EXPECT_NEAR(got.min.x, want.min.x, 1e-3) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 1e-3) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 1e-3) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 1e-3) << what;
}

TEST_F(LayoutTest, AnchorsPivotSizeAndOffsetPlaceTheRect) {
  // Parent: a 400x200 panel whose lower-left corner sits at (100, 50) of the
  // 1280x720 canvas; every case is a child of it.
  struct Case {
    const char* name;
    const char* rect;
    UiRect want;  // canvas units, +y up
  };
  // Size is the span of the anchors plus sizeDelta: stretched over the 400x200 panel with -20 each
  // way gives 380x180, so x 110..490 and y 60..240. Position puts the pivot at the anchor point
  // plus the offset: the panel's centre is (300, 150), so a 60x40 rect with a top-left pivot
  // covers x 300..360 and y 110..150.
  const Case cases[] = {
      {"defaults: 100x100 centred", "", {{250, 100}, {350, 200}}},
      {"lower-left anchor, pivot at the corner",
       R"("anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[40,20],"anchoredPosition":[5,6])",
       {{105, 56}, {145, 76}}},
      {"top-right anchor, pivot at the corner, inset",
       R"("anchorMin":[1,1],"anchorMax":[1,1],"pivot":[1,1],"sizeDelta":[40,20],"anchoredPosition":[-10,-10])",
       {{450, 220}, {490, 240}}},
      {"stretched with 10-unit margins",
       R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[-20,-20])",
       {{110, 60}, {490, 240}}},
      {"stretched sideways, fixed height at the bottom",
       R"("anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.5,0],"sizeDelta":[0,30])",
       {{100, 50}, {500, 80}}},
      {"centre anchor, pivot top-left moves the rect down-right",
       R"("pivot":[0,1],"sizeDelta":[60,40])",
       {{300, 110}, {360, 150}}},
      {"offset moves the pivot",
       R"("sizeDelta":[10,10],"anchoredPosition":[-100,50])",
       {{195, 195}, {205, 205}}},
  };
  std::string objects = CanvasObject("canvas") + "," +
                        UiObject("panel", "canvas",
                                 R"("anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],)"
                                 R"("sizeDelta":[400,200],"anchoredPosition":[100,50])");
  // The cases share one scene as siblings e0, e1 and so on. Each is placed against the panel
  // alone, so they do not move one another.
  for (size_t i = 0; i < std::size(cases); ++i)
    objects += "," + UiObject("e" + std::to_string(i), "panel", cases[i].rect);
  Load(objects);
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto& rt = Get<RectTransform>("e" + std::to_string(i));
    ExpectRect(rt.canvasRect(), cases[i].want, cases[i].name);
    // The rect relative to its own pivot has the same size.
    UiRect local = rt.rect();
    EXPECT_NEAR(local.width(), cases[i].want.width(), 1e-3) << cases[i].name;
    // The pivot is the origin of the local rect. For the 60x40 rect with pivot (0, 1) the minimum
    // is (0, -40).
    EXPECT_NEAR(local.min.x, -rt.pivot.x * local.width(), 1e-3) << cases[i].name;
    EXPECT_NEAR(local.min.y, -rt.pivot.y * local.height(), 1e-3) << cases[i].name;
  }
}

TEST_F(LayoutTest, CanvasScaleFollowsTheScreenAndTheMatchRule) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // Match 0 takes the width ratio to 1280 and match 1 the height ratio to 720. Between them the
  // blend is geometric: at 0.5 the ratios 1.5 and 1 give sqrt(1.5), about 1.225, where a plain
  // average would give 1.25. A screen side of 0 gives scale 0 even when the match rule looks at
  // the other side.
  const Case cases[] = {
      {{1280, 720}, 1, 1},
      {{2560, 1440}, 1, 2},
      {{1920, 720}, 1, 1},
      {{1920, 720}, 0, 1.5f},
      {{1920, 720}, 0.5f, std::sqrt(1.5f)},
      {{640, 480}, 1, 480.f / 720},
      {{0, 720}, 1, 0},
      {{1280, 0}, 0, 0},
  };
  Load(CanvasObject("canvas"));
  auto& canvas = Get<Canvas>("canvas");
  for (const Case& c : cases) {
    // Changed on the live canvas with no reload, so scaleFactor must follow both the field and the
    // new screen size.
    canvas.matchWidthOrHeight = c.match;
    ui().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(LayoutTest, ScreenRectsFlipToTopLeftPixelsAndScale) {
  Load(CanvasObject("canvas") + "," +
       UiObject("corner", "canvas",
                R"("anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[100,50])") +
       "," +
       // An object without a RectTransform passes its parent's rect through.
       R"({"id":"group","parent":"canvas"},)" +
       UiObject("fill", "group", R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])"));
  ui().SetScreenSize(2560, 1440);  // scale 2
  // At scale 2 the 100x50 rect becomes 200x100 px. It touches the bottom of the screen, so its top
  // edge lies at 1440 - 100 = 1340.
  ExpectRect(Get<RectTransform>("corner").screenRect(), {{0, 1340}, {200, 1440}}, "bottom-left corner");
  // Still 1280x720 although the screen has doubled: canvas units do not change while the scale
  // takes up the difference.
  ExpectRect(Get<RectTransform>("fill").canvasRect(), {{0, 0}, {1280, 720}}, "through a plain object");
  ExpectRect(Get<RectTransform>("fill").screenRect(), {{0, 0}, {2560, 1440}}, "whole screen");

  // Wider than the reference with height matching: more canvas units across.
  ui().SetScreenSize(1920, 720);
  // The scale is 720 / 720 = 1, so 1920 px across are 1920 units, and the stretched rect grows
  // with the canvas without being loaded again.
  ExpectRect(Get<RectTransform>("fill").canvasRect(), {{0, 0}, {1920, 720}}, "wide screen");
}

TEST_F(LayoutTest, ScreenPointsConvertIntoTheRectAroundItsPivot) {
  // A 200x100 stick background centred on the point (300, 200) of the canvas.
  Load(
      CanvasObject("canvas") + "," +
      UiObject("stick", "canvas",
               R"("anchorMin":[0,0],"anchorMax":[0,0],"sizeDelta":[200,100],"anchoredPosition":[300,200])") +
      "," +
      UiObject(
          "corner", "canvas",
          R"("anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[200,100],"anchoredPosition":[200,150])"));
  struct Case {
    const char* what;
    int screenScale;  // 1: 1280x720, 2: 2560x1440
    Vec2 screen;
    const char* id;
    Vec2 local;
  };
  // The stick's centre at canvas y 200 is screen y 720 - 200 = 520. At scale 2 the pixel (800,
  // 1040) is the same place as (400, 520) at scale 1, so 100 units right of the centre. The corner
  // object covers the same area as the stick but measures from its own pivot at canvas (200, 150),
  // so the shared centre (300, 200) reads as (100, 50).
  const Case cases[] = {
      {"centre", 1, {300, 520}, "stick", {0, 0}},
      {"right edge", 1, {400, 520}, "stick", {100, 0}},
      {"above is +y", 1, {300, 470}, "stick", {0, 50}},
      {"outside still converts", 1, {0, 720}, "stick", {-300, -200}},
      {"pixels become canvas units", 2, {800, 1040}, "stick", {100, 0}},
      {"pivot at the lower-left corner", 1, {300, 520}, "corner", {100, 50}},
  };
  for (const Case& c : cases) {
    ui().SetScreenSize(1280 * c.screenScale, 720 * c.screenScale);
    // Starts at a value that no case expects, so a call that returned true without writing the
    // result would fail.
    Vec2 local{-1, -1};
    ASSERT_TRUE(platform::ScreenPointToLocalPointInRectangle(Get<RectTransform>(c.id), c.screen, local))
        << c.what;
    EXPECT_NEAR(local.x, c.local.x, 1e-3) << c.what;
    EXPECT_NEAR(local.y, c.local.y, 1e-3) << c.what;
  }
  ui().SetScreenSize(1280, 720);
  // The stick covers screen x 200..400 and y 470..570, so the first point is inside and the second
  // is above it. Unlike the conversion, this check does depend on the rect's edges.
  EXPECT_TRUE(platform::RectangleContainsScreenPoint(Get<RectTransform>("stick"), {250, 500}));
  EXPECT_FALSE(platform::RectangleContainsScreenPoint(Get<RectTransform>("stick"), {250, 400}));
}

TEST_F(LayoutTest, ConversionFailsOutsideACanvasOrWithoutAScreen) {
  // The loose object has a RectTransform but no canvas above it, so there is no scale to convert
  // with.
  Load(CanvasObject("canvas") + "," + UiObject("inside", "canvas", "") + "," + UiObject("loose", "", ""));
  Vec2 local{7, 7};
  EXPECT_FALSE(platform::ScreenPointToLocalPointInRectangle(Get<RectTransform>("loose"), {10, 10}, local));
  // A failed conversion leaves the caller's value alone.
  EXPECT_EQ(local, (Vec2{7, 7}));
  // An empty screen gives the canvas scale 0, and turning pixels into units would mean dividing by
  // it.
  ui().SetScreenSize(0, 0);
  EXPECT_FALSE(platform::ScreenPointToLocalPointInRectangle(Get<RectTransform>("inside"), {10, 10}, local));
}

TEST_F(LayoutTest, ChangesMadeThisFrameShowAtOnce) {
  Load(CanvasObject("canvas") + "," + UiObject("panel", "canvas", R"("sizeDelta":[200,200])") + "," +
       UiObject("child", "panel", R"("anchorMin":[1,1],"anchorMax":[1,1],"sizeDelta":[10,10])"));
  auto& panel = Get<RectTransform>("panel");
  // No Step runs before the checks, so the child's rect must be worked out from the parent's
  // fields as they are now and not from a layout stored for the frame.
  panel.anchoredPosition = {100, 0};
  // Child sits on the panel's top-right corner: (740 + 100, 460).
  EXPECT_NEAR(Get<RectTransform>("child").canvasRect().center().x, 840, 1e-3);
  EXPECT_NEAR(Get<RectTransform>("child").canvasRect().center().y, 460, 1e-3);
}

}  // namespace
