// The House can still be escaped: the bot plays it from a new game (the
// main menu's NEW GAME) with ten seeds, without and with the enemy.
//   - without the enemy it always escapes, and its way out takes at least
//     five minutes of game time (the level's length);
//   - with the enemy it escapes in at least eight of the ten within fifteen
//     minutes of game time;
//   - no run is ever stuck (60 s without progress, time hidden aside).
// Each run prints its seed, its end, the game time and the lives left.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bot_run.h"
#include "support/scenarios/engine/scene_files.h"

namespace {

constexpr int kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr double kLevelLength = 300;  // game seconds the way out takes at least
constexpr double kEscapeWithin = 900;

int Parallel() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 2 : static_cast<int>(std::min(n, 6u));
}

double Number(const platform::Value& v, const char* key) {
  const platform::Value* f = v.Find(key);
  return f && f->IsNumber() ? f->AsNumber() : -1;
}

std::vector<creak::testing::BotRun> PlayEverySeed(const std::string& extra, const std::string& dir) {
  std::vector<std::string> args;
  // The menu's wait and the loading come first: 16 minutes of run time.
  for (int seed : kSeeds)
    args.push_back("--headless --autopilot --seconds 960 --seed " + std::to_string(seed) + extra);
  auto runs = creak::testing::RunBots(args, dir, Parallel());
  for (size_t i = 0; i < runs.size(); ++i) {
    const platform::Value* end = runs[i].End();
    std::cout << "seed " << kSeeds[i] << ": " << runs[i].EndName();
    if (end)
      std::cout << " after " << Number(*end, "time") << " s of game time, lives " << Number(*end, "lives");
    std::cout << "\n";
  }
  return runs;
}

void ExpectNeverStuck(const std::vector<creak::testing::BotRun>& runs) {
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].status, 0) << "seed " << kSeeds[i];
    const platform::Value* end = runs[i].End();
    ASSERT_NE(end, nullptr) << "seed " << kSeeds[i] << ": the run never ended";
    EXPECT_NE(runs[i].EndName(), "stuck") << "seed " << kSeeds[i] << ": " << end->ToJson();
  }
}

TEST(BotEscapeLong, WithoutTheEnemyEverySeedEscapesAndTakesTheLevelsLength) {
  auto runs = PlayEverySeed(" --no-enemy", creak::testing::TestScratchFolder("creak_bot"));
  ExpectNeverStuck(runs);
  for (size_t i = 0; i < runs.size(); ++i) {
    ASSERT_EQ(runs[i].EndName(), "escaped") << "seed " << kSeeds[i];
    EXPECT_GE(Number(*runs[i].End(), "time"), kLevelLength) << "seed " << kSeeds[i];
    EXPECT_EQ(Number(*runs[i].End(), "lives"), 3) << "seed " << kSeeds[i];
  }
}

TEST(BotEscapeLong, WithTheEnemyEightSeedsOfTenEscapeWithinFifteenMinutes) {
  auto runs = PlayEverySeed("", creak::testing::TestScratchFolder("creak_bot"));
  ExpectNeverStuck(runs);
  int escaped = 0;
  for (const auto& run : runs)
    if (run.EndName() == "escaped" && Number(*run.End(), "time") <= kEscapeWithin) ++escaped;
  std::cout << escaped << " of 10 escaped\n";
  EXPECT_GE(escaped, 8);
}

}  // namespace
