// The controls help in the Greybox level: shown over the play on the first
// start only (remembered in the settings), and from the pause panel's
// CONTROLS button in place of that panel; its text follows the device in
// use.

#include "session/controls_help.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/greybox_level.h"
#include "session/game_controll.h"

namespace creak::testing {
namespace {

using platform::InputDevice;

class ControlsHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().prefs().OpenInMemory();
    Start();
  }
  void Start() {
    platform::Status s = LoadGreyboxLevel(t.engine());
    ASSERT_TRUE(s.ok()) << s.message();
    t.Step();
  }
  ControlsHelp& help() { return *t.Object("controls_help").GetComponent<ControlsHelp>(); }
  GameControll& game() { return *t.Object("game").GetComponent<GameControll>(); }
  bool Shown(const char* id) { return t.Object(id).activeInHierarchy(); }
  bool NavigationOn() {
    return t.Object("controls_help_panel").GetComponent<platform::MenuNavigation>()->enabled();
  }
  std::string Text() { return t.Object("controls_help_text").GetComponent<platform::Text>()->text; }
  void Click(const char* id) {
    t.Object(id).GetComponent<platform::Button>()->Click();
    t.Step();
  }
  void Press(const char* button) {
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::Press;
    e.name = button;
    t.engine().input().Queue(e);
    t.Step();
  }

  TestEngine t;
};

TEST_F(ControlsHelpTest, TheFirstStartShowsItOverThePlayForAWhileAndOnlyOnce) {
  EXPECT_TRUE(Shown("controls_help_panel"));
  EXPECT_EQ(t.engine().prefs().GetInt("ControlsShown", 0), 1) << "remembered at once";
  EXPECT_FALSE(game().paused) << "the game runs on beneath it";
  EXPECT_FALSE(NavigationOn()) << "it takes no presses over the play";
  t.Run(help().firstStartTime - 0.5f);
  EXPECT_TRUE(Shown("controls_help_panel"));
  t.Run(1);
  EXPECT_FALSE(Shown("controls_help_panel"));

  // The next start: not again.
  Start();
  t.Run(1);
  EXPECT_FALSE(Shown("controls_help_panel"));

  // A value other than 1 is not "shown".
  ASSERT_TRUE(t.engine().prefs().SetInt("ControlsShown", 3).ok());
  Start();
  EXPECT_TRUE(Shown("controls_help_panel"));
}

TEST_F(ControlsHelpTest, TheFirstStartsPageClosesWithItsButtonOrWhenTheGamePauses) {
  Click("btn_controls_close");
  EXPECT_FALSE(Shown("controls_help_panel"));
  EXPECT_FALSE(game().paused);

  ASSERT_TRUE(t.engine().prefs().SetInt("ControlsShown", 0).ok());
  Start();
  ASSERT_TRUE(Shown("controls_help_panel"));
  Press("Pause");
  EXPECT_TRUE(game().paused);
  EXPECT_TRUE(Shown("pause_panel"));
  EXPECT_FALSE(Shown("controls_help_panel")) << "the pause panel alone";
}

TEST_F(ControlsHelpTest, ThePausePanelsButtonSwapsThePanelForThePageAndBack) {
  Click("btn_controls_close");
  Press("Pause");
  ASSERT_TRUE(Shown("pause_panel"));
  Click("btn_controls");
  EXPECT_TRUE(Shown("controls_help_panel"));
  EXPECT_FALSE(Shown("pause_panel"));
  EXPECT_TRUE(NavigationOn());
  EXPECT_TRUE(game().paused);
  Click("btn_controls_close");
  EXPECT_TRUE(Shown("pause_panel"));
  EXPECT_FALSE(Shown("controls_help_panel"));

  // Cancel (Escape, Back, gamepad B) goes back to the pause panel, not on to the game.
  Click("btn_controls");
  Press("Cancel");
  EXPECT_TRUE(Shown("pause_panel"));
  EXPECT_TRUE(game().paused);

  // Resuming from the page closes it.
  Click("btn_controls");
  Press("Pause");
  EXPECT_FALSE(game().paused);
  EXPECT_FALSE(Shown("controls_help_panel"));
  EXPECT_FALSE(Shown("pause_panel"));

  // Not paused, the button does nothing.
  help().Show();
  t.Step();
  EXPECT_FALSE(Shown("controls_help_panel"));
}

TEST_F(ControlsHelpTest, TheTextDescribesTheLastDeviceUsed) {
  struct Case {
    InputDevice device;
    std::string ControlsHelp::*text;
  };
  const Case cases[] = {
      {InputDevice::Touch, &ControlsHelp::touchHelp},
      {InputDevice::Gamepad, &ControlsHelp::gamepadHelp},
      {InputDevice::KeyboardMouse, &ControlsHelp::keyboardHelp},
  };
  // Before any device, the machine's own: keys and mouse on a desktop, touch elsewhere.
  EXPECT_EQ(Text(), t.engine().app().isDesktop ? help().keyboardHelp : help().touchHelp);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.device));
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::Axis;
    e.name = "Horizontal";
    e.device = c.device;
    t.engine().input().Queue(e);
    t.Step();
    EXPECT_EQ(Text(), help().*c.text);
  }
  // A script's events name no device and change nothing.
  Press("Crouch");
  EXPECT_EQ(Text(), help().keyboardHelp);
}

}  // namespace
}  // namespace creak::testing
