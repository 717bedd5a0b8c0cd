// The House can still be escaped: the bot plays it from a new game (the
// main menu's NEW GAME) with the seeds 1 to 10. With the enemy kept out it
// escapes every time with its three lives; with the enemy on it escapes in
// at least 8 of the 10 within 15 minutes of game time in the level. No run
// is ever stuck (60 s of game time, time hidden aside, without progress).
// Each run prints its seed, its end, the game time and the lives left.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bot_run.h"
#include "support/scenarios/engine/scene_files.h"

namespace {

constexpr int kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr double kLongestEscape = 15 * 60;  // seconds of game time in the level
constexpr int kEscapesWithTheEnemy = 8;     // of the 10 seeds at least

double Number(const platform::Value& v, const char* key) {
  const platform::Value* f = v.Find(key);
  return f && f->IsNumber() ? f->AsNumber() : -1;
}

// The seeds from a new game, 16 minutes of run time each (the menu's wait
// and the loading come first), with `extra` arguments; each run's end
// printed.
std::vector<creak::testing::BotRun> PlaySeeds(const std::string& extra) {
  std::vector<std::string> args;
  for (int seed : kSeeds)
    args.push_back("--headless --autopilot --seconds 960 --seed " + std::to_string(seed) + extra);
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  auto runs = creak::testing::RunBots(args, creak::testing::TestScratchFolder("creak_bot"),
                                      static_cast<int>(std::min(cores, 6u)));
  for (size_t i = 0; i < runs.size(); ++i) {
    const platform::Value* end = runs[i].End();
    std::cout << "seed " << kSeeds[i] << ": " << runs[i].EndName();
    if (end)
      std::cout << " after " << Number(*end, "time") << " s of game time, lives " << Number(*end, "lives");
    std::cout << "\n";
  }
  return runs;
}

TEST(BotEscapeLong, WithoutTheEnemyEverySeedEscapesWithItsLives) {
  auto runs = PlaySeeds(" --no-enemy");
  for (size_t i = 0; i < runs.size(); ++i) {
    const platform::Value* end = runs[i].End();
    EXPECT_EQ(runs[i].status, 0) << "seed " << kSeeds[i];
    ASSERT_NE(end, nullptr) << "seed " << kSeeds[i] << ": the run never ended";
    EXPECT_EQ(runs[i].EndName(), "escaped") << "seed " << kSeeds[i] << ": " << end->ToJson();
    EXPECT_EQ(Number(*end, "lives"), 3) << "seed " << kSeeds[i];
  }
}

TEST(BotEscapeLong, WithTheEnemyEightSeedsInTenEscapeWithinFifteenMinutesAndNoneIsStuck) {
  auto runs = PlaySeeds("");
  int escapes = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    const platform::Value* end = runs[i].End();
    EXPECT_EQ(runs[i].status, 0) << "seed " << kSeeds[i];
    // A stuck run names its goal and where the bot stood.
    EXPECT_NE(runs[i].EndName(), "stuck") << "seed " << kSeeds[i] << ": " << (end ? end->ToJson() : "");
    if (end && runs[i].EndName() == "escaped" && Number(*end, "time") <= kLongestEscape) ++escapes;
  }
  std::cout << escapes << " of " << runs.size() << " seeds escaped within " << kLongestEscape << " s\n";
  EXPECT_GE(escapes, kEscapesWithTheEnemy);
}

// Looping, every third game saves after its first steps and the next one
// continues from that save: a continued game goes on from the steps its
// save holds (none of them to do again) and is never stuck.
TEST(BotEscapeLong, ASoakContinuesFromItsSavesWithoutGettingStuck) {
  // Long enough for the third game's save and the fourth game on it.
  auto run = creak::testing::RunBot("--headless --autopilot --soak --seconds 1500 --seed 1",
                                    creak::testing::TestScratchFolder("creak_bot_soak"));
  ASSERT_EQ(run.status, 0);
  const platform::Value* last = nullptr;
  for (const platform::Value& line : run.lines)
    if (line.Find("soak")) last = &line;
  ASSERT_NE(last, nullptr) << "no soak line";
  std::cout << last->ToJson() << "\n";
  EXPECT_GE(Number(*last, "continues"), 1);
  EXPECT_EQ(Number(*last, "stuck"), 0);
  EXPECT_EQ(Number(*last, "errors"), 0);
  for (const platform::Value& r : run.reports) {
    const platform::Value* what = r.Find("autopilot");
    EXPECT_FALSE(what && what->IsString() && what->AsString() == "stuck") << r.ToJson();
  }
}

}  // namespace
