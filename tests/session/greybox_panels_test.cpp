// The Greybox level's panels worked as a player with a gamepad or keys
// works them: Escape, Back and gamepad B on the pause panel resume once,
// gamepad A presses the highlighted button, and the press a panel takes
// reaches nothing in the level (B is also "Crouch").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player_controller.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/greybox_level.h"
#include "session/game_controll.h"

namespace creak::testing {
namespace {

class GreyboxPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().prefs().OpenInMemory();
    platform::Status s = LoadGreyboxLevel(t.engine());
    ASSERT_TRUE(s.ok()) << s.message();
    t.Run(3.2f);  // the lives screen, then play
  }
  GameControll& game() { return *t.Object("game").GetComponent<GameControll>(); }
  PlayerController& player() { return *t.Object("player").GetComponent<PlayerController>(); }
  // One device press: every virtual button it raises, in one frame.
  void Press(std::vector<const char*> buttons) {
    for (const char* b : buttons) {
      platform::InputEvent e;
      e.kind = platform::InputEvent::Kind::Press;
      e.name = b;
      t.engine().input().Queue(e);
    }
    t.Step();
  }

  TestEngine t;
};

TEST_F(GreyboxPanelsTest, EscapeBackAndGamepadBOnThePausePanelResumeOnce) {
  struct Case {
    const char* device;
    std::vector<const char*> raises;
  };
  const Case cases[] = {
      {"Escape", {"Pause", "Cancel"}},
      {"Back", {"Pause", "Cancel"}},
      {"gamepad B", {"Crouch", "Cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Press({"Pause"});
    ASSERT_TRUE(game().paused);
    EXPECT_FALSE(t.engine().app().cursorLocked) << "the pause panel needs a free pointer";
    Press(c.raises);
    EXPECT_FALSE(game().paused) << "resumed, and not paused again by the same press";
    EXPECT_FALSE(t.Object("pause_panel").activeSelf());
    EXPECT_FALSE(player().crouch) << "the panel's press reached the player";
    t.Step(2);
    EXPECT_FALSE(game().paused);
  }
}

TEST_F(GreyboxPanelsTest, GamepadAPressesTheHighlightedButtonAndNothingElse) {
  Press({"Pause"});
  // The highlight starts on RESUME; right goes to MAIN MENU.
  Press({"NavRight"});
  EXPECT_TRUE(game().paused) << "moving the highlight does not resume";
  Press({"Interact", "Submit"});
  EXPECT_EQ(t.engine().prefs().GetString("SceneName"), "MainMenu");
  t.Step();
  EXPECT_EQ(t.engine().scenes().activeSceneName(), "LoadScene");
}

TEST_F(GreyboxPanelsTest, TheGameOverPanelTakesThePadAndFreesThePointer) {
  t.engine().app().cursorLocked = true;
  game().GameOver();
  EXPECT_FALSE(t.engine().app().cursorLocked);
  Press({"Crouch", "Cancel"});
  EXPECT_FALSE(player().crouch);
  EXPECT_FALSE(game().paused);
  Press({"Interact", "Submit"});
  t.Step();
  EXPECT_EQ(t.engine().scenes().activeSceneName(), "LoadScene");
}

}  // namespace
}  // namespace creak::testing
