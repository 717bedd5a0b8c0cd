// The on-screen stick: touch points to values in the unit disc, the handle
// following, the published axes, release and re-enabling.

#include "player/joystick_controll.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

using platform::Vec2;

// A 200 x 200 stick centred on a 1280 x 720 screen (one canvas unit per
// pixel): its centre is at screen (640, 360).
constexpr const char* kStick = R"({"scene": "Stick", "objects": [
  {"id": "ui", "components": [{"type": "Canvas"}]},
  {"id": "stick", "parent": "ui", "components": [
    {"type": "RectTransform", "sizeDelta": [200, 200]},
    {"type": "Image"},
    {"type": "JoystickControll" %NAMES%}]},
  {"id": "handle", "parent": "stick", "components": [
    {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "raycastTarget": false}]}]})";

// Loads the stick scene, feeds it pointer events and reads the result in three places: the
// component's inputVector, the handle's position and the input axes. Load must come first in each
// test, since the other helpers look up objects in the loaded scene.
class JoystickTest : public ::testing::Test {
 protected:
  void Load(const std::string& names = "") {
    std::string json = kStick;
    // The 7 is the length of the placeholder. The inserted text follows the type member directly,
    // so a non-empty one has to start with a comma to keep the JSON valid.
    json.replace(json.find("%NAMES%"), 7, names);
    t.Load(json);
    t.Step();
  }
  void Pointer(const char* phase, float x, float y) {
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::Pointer;
    e.name = phase;
    e.position = {x, y};
    t.engine().input().Queue(e);
    // The event is only queued above; this step delivers it, so the caller can check the outcome
    // right after the call.
    t.Step();
  }
  JoystickControll* stick() { return t.Object("stick").GetComponent<JoystickControll>(); }
  Vec2 Handle() { return t.Object("handle").GetComponent<platform::RectTransform>()->anchoredPosition; }
  float Axis(const char* name) { return t.engine().input().GetAxis(name); }

  TestEngine t;
};

TEST_F(JoystickTest, TouchPointsBecomeValuesInTheUnitDisc) {
  struct Case {
    const char* what;
    Vec2 screen;
    Vec2 value;
    Vec2 handle;
  };
  // The value is the offset from the centre divided by the full 200 size, with y turned over
  // because screen y grows downwards: (640, 310) is 50 up, so 50 / 200 = 0.25. A result longer
  // than 1 is scaled back to length 1: (840, 160) gives (1, 1), which becomes (0.7071, 0.7071).
  // The handle sits at 100 times the value.
  const Case cases[] = {
      {"centre", {640, 360}, {0, 0}, {0, 0}},
      {"right edge of the image", {740, 360}, {0.5f, 0}, {50, 0}},
      {"a full width right", {840, 360}, {1, 0}, {100, 0}},
      {"half up", {640, 310}, {0, 0.25f}, {0, 25}},
      {"far left", {240, 360}, {-1, 0}, {-100, 0}},
      {"beyond the disc", {840, 160}, {0.70710677f, 0.70710677f}, {70.710677f, 70.710677f}},
  };
  Load();
  // One press serves all the cases. Each drag starts where the last one ended, so the value has to
  // come from the pointer's position and not from its movement.
  Pointer("down", 640, 360);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pointer("drag", c.screen.x, c.screen.y);
    EXPECT_NEAR(stick()->inputVector.x, c.value.x, 1e-5);
    EXPECT_NEAR(stick()->inputVector.y, c.value.y, 1e-5);
    EXPECT_NEAR(Axis("Horizontal"), c.value.x, 1e-5);
    EXPECT_NEAR(Axis("Vertical"), c.value.y, 1e-5);
    EXPECT_NEAR(Handle().x, c.handle.x, 1e-3);
    EXPECT_NEAR(Handle().y, c.handle.y, 1e-3);
  }
}

TEST_F(JoystickTest, PressIsADragAndReleaseZeroesAtOnce) {
  Load();
  Pointer("down", 740, 360);
  EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-5);
  Pointer("drag", 1000, 100);
  // Makes sure the stick is well off centre, or the zeroes after the release would prove nothing.
  // The drag is 260 up and 360 right, which after scaling to length 1 leaves about 0.59 upwards.
  ASSERT_GT(Axis("Vertical"), 0.5f);
  Pointer("up", 1000, 100);  // lifted far outside the stick
  // Exactly zero after the single step that handles the release: the axis doesn't glide back to
  // the centre.
  EXPECT_EQ(Axis("Horizontal"), 0);
  EXPECT_EQ(Axis("Vertical"), 0);
  EXPECT_EQ(stick()->inputVector, (Vec2{0, 0}));
  EXPECT_EQ(Handle(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, ReEnablingRegistersTheAxesAgain) {
  Load();
  auto& in = t.engine().input();
  EXPECT_TRUE(in.IsAxisRegistered("Horizontal"));
  Pointer("down", 740, 360);
  Pointer("drag", 840, 360);
  ASSERT_EQ(Axis("Horizontal"), 1);
  // Disabled while the finger is still down and the axis is at its full value, the case in which a
  // stale value could be left behind.
  stick()->SetEnabled(false);
  EXPECT_FALSE(in.IsAxisRegistered("Horizontal"));
  EXPECT_FALSE(in.IsAxisRegistered("Vertical"));
  EXPECT_EQ(Axis("Horizontal"), 0) << "a disabled stick still pushes";
  stick()->SetEnabled(true);
  EXPECT_TRUE(in.IsAxisRegistered("Horizontal"));
  EXPECT_TRUE(in.IsAxisRegistered("Vertical"));
  // There is no new press: the drag goes on from the one made before disabling. It is 100 up, so
  // 100 / 200 = 0.5.
  Pointer("drag", 640, 260);
  EXPECT_NEAR(Axis("Vertical"), 0.5f, 1e-5);
}

TEST_F(JoystickTest, RenamedAxesArePublishedInstead) {
  Load(R"(, "horizontalAxisName": "StickX", "verticalAxisName": "StickY")");
  Pointer("down", 740, 260);
  EXPECT_NEAR(Axis("StickX"), 0.5f, 1e-5);
  EXPECT_NEAR(Axis("StickY"), 0.5f, 1e-5);
  // The default names must stay silent, or a renamed stick would drive both pairs of axes.
  EXPECT_EQ(Axis("Horizontal"), 0);
  EXPECT_EQ(Axis("Vertical"), 0);
}

}  // namespace
}  // namespace creak::testing
