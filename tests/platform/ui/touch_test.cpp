// On-screen controls feeding the virtual input: touch buttons hold named
// buttons while pressed, the look pad turns finger movement into the look
// axes, both in time for that frame's Update.

#include "platform/core/type_registry.h"
#include "platform/ui/look_pad.h"
#include "platform/ui/touch_button.h"
#include "ui_fixture.h"

namespace {

using platform::LookPad;
using uitest::CanvasObject;
using uitest::UiObject;

const char* const kButtons[] = {"Interact", "Crouch", "Drop", "Unhide", "Pause"};

/// Records, in its Update, which of the five buttons went down, were held
/// or went up, and the look axes.
class InputProbe : public platform::Component {
 public:
  std::vector<std::string> seen;  // this frame's observations
  float mouseX = 0, mouseY = 0;
  void Update() override {
    seen.clear();
    auto& in = engine().input();
    for (const char* b : kButtons) {
      if (in.GetButtonDown(b)) seen.push_back(std::string(b) + " down");
      if (in.GetButton(b)) seen.push_back(std::string(b) + " held");
      if (in.GetButtonUp(b)) seen.push_back(std::string(b) + " up");
    }
    mouseX = in.GetAxis("Mouse X");
    mouseY = in.GetAxis("Mouse Y");
  }
};

class TouchTest : public uitest::UiTest {
 protected:
  TouchTest() { platform::TypeRegistry::Global().Add<InputProbe>("TestInputProbe"); }
  // Five 100x100 buttons in a row along the bottom, at canvas x 0, 100, ...
  // (screen centres (50 + 100 i, 670)), over a full-screen look pad.
  void LoadControls(const std::string& canvasFields = "") {
    std::string objects =
        R"({"id":"probe","components":[{"type":"TestInputProbe"}]},)" + CanvasObject("canvas", canvasFields) +
        "," +
        UiObject("pad", "canvas", R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])",
                 R"({"type":"Image","color":[0,0,0,0]},{"type":"LookPad","scale":0.01})") +
        "," + UiObject("controls", "canvas", R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])");
    for (int i = 0; i < 5; ++i)
      objects += "," + UiObject(std::string("b") + kButtons[i], "controls",
                                R"("anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[100,100],)"
                                R"("anchoredPosition":[)" +
                                    std::to_string(i * 100) + ",0]",
                                std::string(R"({"type":"Image"},{"type":"TouchButton","buttonName":")") +
                                    kButtons[i] + "\"}");
    Load(objects);
  }
  InputProbe& probe() { return Get<InputProbe>("probe"); }
  static float ButtonX(int i) { return 50.0f + 100.0f * i; }
};

TEST_F(TouchTest, EachButtonRaisesItsOwnVirtualButtonWhilePressed) {
  LoadControls();
  for (int i = 0; i < 5; ++i) {
    std::string name = kButtons[i];
    Pointer("down", ButtonX(i), 670);
    Step();
    EXPECT_EQ(probe().seen, (std::vector<std::string>{name + " down", name + " held"})) << name;
    Step();
    EXPECT_EQ(probe().seen, (std::vector<std::string>{name + " held"})) << name;
    Pointer("up", ButtonX(i), 670);
    Step();
    EXPECT_EQ(probe().seen, (std::vector<std::string>{name + " up"})) << name;
  }
}

TEST_F(TouchTest, ATapWithinOneFrameStillGoesDown) {
  LoadControls();
  Pointer("down", ButtonX(0), 670);
  Pointer("up", ButtonX(0), 670);
  Step();
  EXPECT_EQ(probe().seen[0], "Interact down");
  Step();
  EXPECT_TRUE(probe().seen.empty());
  EXPECT_FALSE(engine().input().GetButton("Interact"));
}

TEST_F(TouchTest, TheButtonIsHeldUntilTheLastFingerLifts) {
  LoadControls();
  Pointer("down", ButtonX(1), 670, 0);
  Step();
  Pointer("down", ButtonX(1) + 10, 660, 1);  // second finger on the same button
  Step();
  EXPECT_EQ(probe().seen, (std::vector<std::string>{"Crouch held"}));  // no second edge
  Pointer("drag", 900, 100, 0);                                        // sliding off does not release
  Pointer("up", 900, 100, 0);
  Step();
  EXPECT_EQ(probe().seen, (std::vector<std::string>{"Crouch held"}));
  Pointer("up", ButtonX(1), 670, 1);
  Step();
  EXPECT_EQ(probe().seen, (std::vector<std::string>{"Crouch up"}));
}

TEST_F(TouchTest, HidingTheControlsReleasesAHeldButton) {
  LoadControls();
  Pointer("down", ButtonX(2), 670);
  Step();
  ASSERT_TRUE(engine().input().GetButton("Drop"));
  Obj("controls").SetActive(false);  // e.g. the pause panel replaces them
  EXPECT_FALSE(engine().input().GetButton("Drop"));
  Obj("controls").SetActive(true);
  Pointer("up", ButtonX(2), 670);
  Step();
  EXPECT_FALSE(engine().input().GetButton("Drop"));
}

TEST_F(TouchTest, TheLookPadTurnsThisFramesMovementIntoTheLookAxes) {
  LoadControls();
  // Down on the pad, then 30 px right and 12 px up within one 1/60 s frame.
  Pointer("down", 600, 300, 0);
  Step();
  EXPECT_FLOAT_EQ(probe().mouseX, 0);
  Pointer("drag", 620, 296, 0);
  Pointer("drag", 630, 288, 0);
  Step();
  EXPECT_NEAR(probe().mouseX, 30 * 0.01f * 60, 1e-3);
  EXPECT_NEAR(probe().mouseY, 12 * 0.01f * 60, 1e-3);
  // A frame without movement reads 0; a button press meanwhile does not
  // reach the pad.
  Pointer("down", ButtonX(0), 670, 1);
  Pointer("drag", ButtonX(0) + 40, 600, 1);
  Step();
  EXPECT_FLOAT_EQ(probe().mouseX, 0);
  EXPECT_FLOAT_EQ(probe().mouseY, 0);
  // The movement up to the lift counts too.
  Pointer("up", 625, 288, 0);
  Step();
  EXPECT_NEAR(probe().mouseX, -5 * 0.01f * 60, 1e-3);
  EXPECT_FLOAT_EQ(Get<LookPad>("pad").value().y, 0);
}

TEST_F(TouchTest, LookPadMovementIsInCanvasUnitsAndFingersAddUp) {
  LoadControls();
  ui().SetScreenSize(2560, 1440);  // scale 2: 20 px are 10 canvas units
  Pointer("down", 1200, 600, 0);
  Pointer("down", 1600, 600, 1);
  Step();
  Pointer("drag", 1220, 600, 0);
  Pointer("drag", 1620, 580, 1);
  Step();
  EXPECT_NEAR(probe().mouseX, 20 * 0.01f * 60, 1e-3);
  EXPECT_NEAR(probe().mouseY, 10 * 0.01f * 60, 1e-3);
  // Hiding the pad drops its contribution at once.
  Obj("pad").SetActive(false);
  EXPECT_FLOAT_EQ(engine().input().GetAxis("Mouse X"), 0);
}

}  // namespace
