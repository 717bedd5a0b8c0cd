// SafeArea: a rect cut to the screen minus the device's insets, in canvas
// units at the canvas scale.

#include "platform/ui/safe_area.h"

#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

namespace {

using platform::SafeArea;
using platform::SafeAreaInsets;
using platform::UiRect;

TEST(SafeAreaTest, RectsAreCutToTheScreenMinusTheInsets) {
  // 2400 x 1080 pixels at 1.5 pixels per unit: a canvas of 1600 x 720 units.
  const SafeAreaInsets notch{150, 30, 75, 60};  // 100, 20, 50, 40 units
  // Both rects are in canvas units with y pointing up, the insets are in screen pixels, and the
  // scale is pixels per unit.
  struct Case {
    const char* what;
    UiRect placed;
    SafeAreaInsets insets;
    float scale;
    UiRect want;
  };
  // Insets are given left, top, right, bottom. In the stretched case the minimum corner rises to
  // (150/1.5, 60/1.5) = (100, 40) and the maximum drops to (1600 - 50, 720 - 20) = (1550, 700). A
  // rect wholly in the notch gets both x edges moved to 100, so its width is 0 and never negative.
  const Case cases[] = {
      {"stretched: the safe area", {{0, 0}, {1600, 720}}, notch, 1.5f, {{100, 40}, {1550, 700}}},
      {"no insets: unchanged", {{0, 0}, {1600, 720}}, {}, 1.5f, {{0, 0}, {1600, 720}}},
      {"inside: unchanged", {{200, 100}, {300, 200}}, notch, 1.5f, {{200, 100}, {300, 200}}},
      {"across the notch: cut", {{50, 650}, {250, 719}}, notch, 1.5f, {{100, 650}, {250, 700}}},
      {"wholly in the notch: empty on its edge",
       {{0, 100}, {50, 200}},
       notch,
       1.5f,
       {{100, 100}, {100, 200}}},
      {"negative insets count as none", {{0, 0}, {1600, 720}}, {-30, 0, 0, 0}, 1.5f, {{0, 0}, {1600, 720}}},
      {"no scale: unchanged", {{0, 0}, {1600, 720}}, notch, 0.0f, {{0, 0}, {1600, 720}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SafeArea::Fit(c.placed, c.insets, c.scale, {2400, 1080}), c.want) << c.what;
}

class SafeAreaLayoutTest : public uitest::UiTest {};

// What is drawn, what takes a finger and what the rect reports agree.
TEST_F(SafeAreaLayoutTest, ButtonsUnderASafeAreaAreDrawnAndTouchedClearOfTheNotch) {
  // At this size the canvas scale comes out as 1080/720 = 1.5, so the 150 pixel insets are 100
  // units on the left and on the right.
  ui().SetScreenSize(2400, 1080);
  ui().SetSafeAreaInsets({150, 0, 150, 0});
  Load(uitest::CanvasObject("canvas") + "," +
       uitest::UiObject("safe", "canvas", R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])",
                        R"({"type":"SafeArea"})") +
       "," +
       uitest::UiObject("corner", "safe",
                        R"("anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[100,100])",
                        R"({"type":"Image"},{"type":"TestPointerLog","label":"corner"})"));
  Step();
  UiRect rect = Get<platform::RectTransform>("corner").screenRect();
  EXPECT_EQ(rect, (UiRect{{150, 0}, {300, 150}}));
  // The flag makes the test fail when the layout leaves the button out, since the loop alone would
  // then check nothing.
  bool drawn = false;
  for (const auto& el : ui().Layout({2400, 1080}))
    if (el.object == &Obj("corner")) {
      drawn = true;
      EXPECT_EQ(el.screenRect, rect);
    }
  EXPECT_TRUE(drawn);
  // Without the inset the button would span x 0 to 150 and take this point. The canvas and the
  // safe area have no image of their own, so nothing else can answer.
  EXPECT_EQ(ui().Raycast({100, 50}), nullptr) << "the notch takes no touch for the button";
  EXPECT_EQ(ui().Raycast({200, 50}), &Obj("corner"));
}

}  // namespace
