// The House can still be escaped: the bot plays it from a new game (the
// main menu's NEW GAME) with the seeds 1 to 10 and the enemy kept out, and
// escapes every time with its three lives, never stuck (60 s without
// progress). Each run prints its seed, its end, the game time and the
// lives left. (With the enemy on, bench/bot_escape.sh tells how each seed
// ends.)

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

double Number(const platform::Value& v, const char* key) {
  const platform::Value* f = v.Find(key);
  return f && f->IsNumber() ? f->AsNumber() : -1;
}

TEST(BotEscapeLong, WithoutTheEnemyEverySeedEscapesWithItsLives) {
  std::vector<std::string> args;
  // The menu's wait and the loading come first: 16 minutes of run time.
  for (int seed : kSeeds)
    args.push_back("--headless --autopilot --no-enemy --seconds 960 --seed " + std::to_string(seed));
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  auto runs = creak::testing::RunBots(args, creak::testing::TestScratchFolder("creak_bot"),
                                      static_cast<int>(std::min(cores, 6u)));
  for (size_t i = 0; i < runs.size(); ++i) {
    const platform::Value* end = runs[i].End();
    std::cout << "seed " << kSeeds[i] << ": " << runs[i].EndName();
    if (end)
      std::cout << " after " << Number(*end, "time") << " s of game time, lives " << Number(*end, "lives");
    std::cout << "\n";
    EXPECT_EQ(runs[i].status, 0) << "seed " << kSeeds[i];
    ASSERT_NE(end, nullptr) << "seed " << kSeeds[i] << ": the run never ended";
    EXPECT_EQ(runs[i].EndName(), "escaped") << "seed " << kSeeds[i] << ": " << end->ToJson();
    EXPECT_EQ(Number(*end, "lives"), 3) << "seed " << kSeeds[i];
  }
}

}  // namespace
