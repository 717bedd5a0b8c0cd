// Saving and continuing the fixture level: the file written, every kind put
// back, the order of the load against the level's start, and where a
// damaged file stops the load.

#include "persistence/save_game_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "persistence/save_test_fixture.h"
#include "platform/anim/animation.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak::testing {
namespace {

TEST_F(SaveTest, SaveWritesEveryKindInRegistryOrderThenLeavesForTheMenu) {
  StartLevel();
  ReportRecorder r;
  manager().Save();
  // UTF-8 without a byte-order mark or declaration, one element per line.
  EXPECT_EQ(
      SaveText(),
      "<gen>\n"
      "  <instance id=\"1\" x=\"1\" y=\"0.5\" z=\"2\" rx=\"0\" ry=\"0\" rz=\"0\" />\n"
      "  <instance id=\"2\" locked=\"true\" state=\"0\" locks=\"1\" />\n"
      "  <instance id=\"3\" />\n"
      "  <instance id=\"10\" x=\"3.25\" y=\"1\" z=\"0\" puzzleID=\"1\" />\n"
      "  <instance id=\"11\" x=\"3\" y=\"1\" z=\"0\" puzzleID=\"0\" />\n"
      "  <instance id=\"12\" x=\"3\" y=\"1.25\" z=\"0\" puzzleID=\"2\" />\n"
      "  <instance id=\"13\" x=\"3.25\" y=\"1.25\" z=\"0\" puzzleID=\"3\" />\n"
      "  <instance id=\"4\" x=\"0\" y=\"1.5\" z=\"4.9\" rx=\"0\" ry=\"0\" rz=\"0\" lockState=\"false\" />\n"
      "  <instance id=\"5\" state=\"false\" />\n"
      "  <lifes>3</lifes>\n"
      "</gen>\n");
  EXPECT_TRUE(r.HasLog(savePath()));
  EXPECT_EQ(t->prefs().GetInt("HasSaveGame"), 1);
  EXPECT_EQ(t->prefs().GetString("SceneName"), "MainMenu");
  t.Step();
  EXPECT_EQ(t->scenes().activeSceneName(), "LoadScene");
}

TEST_F(SaveTest, ContinuePutsEveryKindBackAfterTheLevelStartAndShowsTheSavedLives) {
  StartLevel();
  PlayIntoASavedState();
  ASSERT_EQ(Get<PuzzleBlock>("block_2").ID, 3);
  manager().Save();
  t.Step();

  // The board shuffles at the level start; the load must come after that.
  level.Set("board", "Puzzle", "randomize", true);
  ReportRecorder r;
  Continue();
  EXPECT_EQ(game().lifeCount, 2);
  EXPECT_EQ(Get<platform::Text>("lives_text").text, "2") << "the lives screen shows the loaded count";
  platform::Vec3 key = t.Object("key").transform().position();
  EXPECT_EQ(key, platform::Vec3(0.1f, 1e-7f, -2.5f));
  EXPECT_NEAR(t.Object("key").transform().eulerAngles().y, 90, 1e-3);
  Door& door = Get<Door>("door");
  EXPECT_FALSE(door.locked);
  EXPECT_EQ(door.state, 2);
  EXPECT_EQ(door.locksCount, 0);
  EXPECT_EQ(Get<platform::Animation>("door").playingClip(), "OpenB")
      << "a door open towards B opens again silently";
  Lock& lock = Get<Lock>("padlock");
  EXPECT_TRUE(lock.isOpen);
  EXPECT_FALSE(Get<platform::Rigidbody>("padlock").isKinematic);
  EXPECT_EQ(Get<platform::Animation>("padlock").playingClip(), "Snap");
  const int wantIds[] = {1, 0, 3, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Get<PuzzleBlock>("block_" + std::to_string(k)).ID, wantIds[k]) << k;
  EXPECT_EQ(t.Object("block_2").transform().position(), platform::Vec3(3.25f, 1.25f, 0));
  EXPECT_TRUE(Get<TriggerEvents>("trigger").activated);
  EXPECT_EQ(Get<platform::Animation>("trigger_mark").playingClip(), "Restored");
  for (const platform::Value& sound : r.Of("sound"))
    EXPECT_EQ(sound.AsString(), "danger_ambient") << "restoring plays no door or lock sound";
  EXPECT_TRUE(r.HasLog("2"));
  EXPECT_TRUE(r.HasLog("GameLoaded!"));
}

}  // namespace
}  // namespace creak::testing
