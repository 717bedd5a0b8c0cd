// A bot run recorded with --record replays as a plain input script to the
// same lines, frame for frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot_run.h"
#include "support/scenarios/engine/scene_files.h"

namespace {

// The run's lines without the bot's own reports.
std::vector<std::string> GameLines(const creak::testing::BotRun& run) {
  std::vector<std::string> out;
  for (const auto& v : run.lines)
    if (!v.Find("autopilot")) out.push_back(v.ToJson());
  return out;
}

TEST(AutopilotRecordingTest, ARecordedBotRunReplaysToTheSameLines) {
  const std::string dir = creak::testing::TestScratchFolder("creak_bot_record");
  // From the menu into the House with the enemy on, long enough to meet it.
  const std::string common = " --headless --seconds 45 --seed 3";
  auto runs = creak::testing::RunBots({"--autopilot --record " + dir + "/bot.txt" + common}, dir, 1);
  ASSERT_EQ(runs[0].status, 0);
  ASSERT_FALSE(runs[0].reports.empty()) << "the bot said nothing";
  auto replay = creak::testing::RunBots({"--input " + dir + "/bot.txt" + common}, dir + "/replay", 1);
  ASSERT_EQ(replay[0].status, 0);
  EXPECT_TRUE(replay[0].reports.empty());
  const auto a = GameLines(runs[0]), b = GameLines(replay[0]);
  EXPECT_GT(a.size(), 100u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "line " << i;
}

TEST(AutopilotRecordingTest, NoEnemyKeepsItOutThroughACatchAndARespawn) {
  // A scripted catch brings the respawn, which switches the enemy back on;
  // --no-enemy has it off again before the frame after.
  const std::string dir = creak::testing::TestScratchFolder("creak_no_enemy");
  const std::string script = dir + "/catch.txt";
  {
    std::string text =
        "8.0 call player PlayerController CatchPlayer 4 none\n"
        "20.0 dump enemy\n";
    FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  auto runs =
      creak::testing::RunBots({"--headless --scene House --no-enemy --seconds 20 --input " + script}, dir, 1);
  ASSERT_EQ(runs[0].status, 0);
  int dumps = 0;
  for (const auto& v : runs[0].lines) {
    const platform::Value* path = v.Find("path");
    if (!path) continue;
    ++dumps;
    if (path->AsString() == "enemy") {
      EXPECT_FALSE(v.Find("value")->Find("active")->AsBool());
    }
  }
  EXPECT_EQ(dumps, 1);
  for (const auto& v : runs[0].lines) {
    const platform::Value* sound = v.Find("sound");
    const platform::Value* t = v.Find("t");
    if (sound && sound->IsString() && t && t->AsNumber() > 0) {
      EXPECT_EQ(sound->AsString().rfind("enemy_", 0), std::string::npos) << v.ToJson();
    }
  }
}

}  // namespace
