// The Greybox level's picture and look settings on its pause panel, and
// the order its UI draws in: the controls, the crosshair and the prompt lie
// above the blood, and the fade covers them all.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "player/player_controller.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/greybox_level.h"
#include "session/game_controll.h"

namespace creak::testing {
namespace {

// The tests pair the stored preferences with what the level makes of them: slider and toggle on
// one side, renderer brightness and the player's invertLook on the other. SetUp only opens an
// in-memory store and loads nothing, so a test can write preferences first and then call Start.
// The accessors look their objects up by id on each call and keep no pointer, which matters
// because one test calls Start twice.
class GreyboxTeachingTest : public ::testing::Test {
 protected:
  void SetUp() override { t.engine().prefs().OpenInMemory(); }
  void Start() {
    platform::Status s = LoadGreyboxLevel(t.engine());
    // A failed ASSERT leaves only Start, not the test that called it, so the caller still runs on
    // after a failed load.
    ASSERT_TRUE(s.ok()) << s.message();
    t.Run(3.2f);
  }
  platform::Preferences& prefs() { return t.engine().prefs(); }
  float Brightness() { return platform::Renderer::Of(t.engine())->brightness(); }
  bool Inverted() { return t.Object("player").GetComponent<PlayerController>()->invertLook; }
  platform::Slider& brightnessSlider() {
    return *t.Object("brightness_slider").GetComponent<platform::Slider>();
  }
  platform::Toggle& invertToggle() {
    return *t.Object("invert_look_toggle").GetComponent<platform::Toggle>();
  }
  // Presses the button through its component, with no pointer involved, then steps one frame
  // before the caller checks the result.
  void Click(const char* id) {
    t.Object(id).GetComponent<platform::Button>()->Click();
    t.Step();
  }

  TestEngine t;
};

TEST_F(GreyboxTeachingTest, TheLevelStartShowsAndAppliesTheStoredPictureAndLook) {
  ASSERT_NE(platform::Renderer::Of(t.engine()), nullptr);
  Start();
  EXPECT_FLOAT_EQ(Brightness(), 1);
  EXPECT_FALSE(Inverted());
  EXPECT_FLOAT_EQ(brightnessSlider().value(), 1);
  EXPECT_FALSE(invertToggle().isOn());
  EXPECT_FALSE(prefs().HasKey("Brightness")) << "defaults are not stored by the level";

  // Both values differ from the defaults checked above (1.4 against 1, on against off), so the
  // second Start passes only if the level reads them.
  ASSERT_TRUE(prefs().SetFloat("Brightness", 1.4f).ok());
  ASSERT_TRUE(prefs().SetInt("InvertLook", 1).ok());
  Start();
  EXPECT_FLOAT_EQ(Brightness(), 1.4f);
  EXPECT_TRUE(Inverted());
  EXPECT_FLOAT_EQ(brightnessSlider().value(), 1.4f);
  EXPECT_TRUE(invertToggle().isOn());
}

TEST_F(GreyboxTeachingTest, ApplyStoresAndAppliesResumeAloneDoesNeither) {
  Start();
  t.Object("game").GetComponent<GameControll>()->PauseGame();
  t.Step();
  brightnessSlider().SetValue(0.6f);
  invertToggle().Flip();
  Click("btn_resume");
  EXPECT_FALSE(prefs().HasKey("Brightness"));
  EXPECT_FALSE(prefs().HasKey("InvertLook"));
  EXPECT_FLOAT_EQ(Brightness(), 1);
  EXPECT_FALSE(Inverted());

  // The widgets are not touched again: Apply must store the 0.6 and the flipped toggle left from
  // before the resume.
  t.Object("game").GetComponent<GameControll>()->PauseGame();
  t.Step();
  Click("btn_apply");
  EXPECT_FLOAT_EQ(prefs().GetFloat("Brightness"), 0.6f);
  EXPECT_EQ(prefs().GetInt("InvertLook"), 1);
  EXPECT_FLOAT_EQ(Brightness(), 0.6f);
  EXPECT_TRUE(Inverted());
  // The five keys of the game are written as before, alongside.
  EXPECT_TRUE(prefs().HasKey("Volume"));
  EXPECT_TRUE(prefs().HasKey("Sensitivity"));
}

TEST_F(GreyboxTeachingTest, ControlsDrawAboveTheBloodAndTheFadeCoversThemAll) {
  Start();
  auto& ui = *platform::UiSystem::Of(t.engine());
  // Maps each laid-out object to its index in the layout; a higher index draws later and so on
  // top.
  std::map<std::string, size_t> order;
  const auto& elements = ui.Layout(ui.screenSize());
  for (size_t i = 0; i < elements.size(); ++i) order[elements[i].object->sceneId()] = i;
  // Checked with count first, because order[id] would insert a missing id at index 0 and the blood
  // comparison could then pass for nothing.
  for (const char* id : {"blood_screen", "fade_screen"}) ASSERT_TRUE(order.count(id)) << id;
  for (const char* id :
       {"stick", "look_pad", "btn_interact", "btn_crouch", "image_stand", "btn_drop", "btn_unhide",
        "btn_pause", "btn_pause_icon", "crosshair", "prompt_text", "objective_text"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(order.count(id));
    EXPECT_GT(order[id], order["blood_screen"]) << "tinted by the blood";
    EXPECT_LT(order[id], order["fade_screen"]) << "left uncovered by the fade";
  }
}

}  // namespace
}  // namespace creak::testing
