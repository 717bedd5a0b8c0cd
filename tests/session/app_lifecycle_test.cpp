// A phone sends the game to the background and back: the level shows its
// pause panel on the return during play, and leaves an end panel, an
// already shown pause panel and a shown ad alone.

#include <gtest/gtest.h>

#include "scenarios/session_test_util.h"

namespace creak::testing {
namespace {

using Lifecycle = platform::Application::Lifecycle;

class AppLifecycleTest : public SessionTest {
 protected:
  void ToBackgroundAndBack() {
    auto& app = t.engine().app();
    app.HandleLifecycle(Lifecycle::WillEnterBackground);
    app.HandleLifecycle(Lifecycle::DidEnterBackground);
    app.HandleLifecycle(Lifecycle::WillEnterForeground);
    app.HandleLifecycle(Lifecycle::DidEnterForeground);
  }
};

TEST_F(AppLifecycleTest, ReturnDuringPlayShowsThePausePanelOnce) {
  Load();
  RunUntil(3.5);
  ASSERT_FALSE(game()->paused);
  ToBackgroundAndBack();
  t.Step();
  EXPECT_TRUE(game()->paused);
  EXPECT_TRUE(Active("pause_panel"));
  EXPECT_EQ(t.engine().time().timeScale, 0.0f);
  // Later frames do not toggle it back.
  t.Step(10);
  EXPECT_TRUE(game()->paused);
}

TEST_F(AppLifecycleTest, ReturnOverAPanelOrAnAdChangesNothing) {
  struct Case {
    const char* what;
    void (GameControll::*before)();
    bool pausedAfter;
  };
  const Case cases[] = {
      {"already paused", &GameControll::PauseGame, true},
      {"game over", &GameControll::GameOver, false},
      {"won", &GameControll::GameWin, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();  // a fresh level each time
    RunUntil(3.5);
    (game()->*c.before)();
    ToBackgroundAndBack();
    t.Step(2);
    EXPECT_EQ(game()->paused, c.pausedAfter);
    EXPECT_EQ(Active("pause_panel"), c.pausedAfter);
  }
}

TEST_F(AppLifecycleTest, ReturnWhileAnAdIsShownLeavesTheGameRunningWhenTheAdCloses) {
  Load();
  RunUntil(3.5);
  auto& app = t.engine().app();
  app.suspendedTick = [](float) {};
  ToBackgroundAndBack();
  app.suspendedTick = nullptr;  // the player closes the ad
  t.Step(2);
  EXPECT_FALSE(game()->paused);
}

}  // namespace
}  // namespace creak::testing
