// The House's patrol: every waypoint the enemy may pick is reachable on the
// navigation mesh from where it spawns, on both floors; and the first minute
// is safe: the enemy starts, and its waypoints lie, away from the room the
// player wakes in, and a minute of doing nothing there is not caught.

#include <gtest/gtest.h>

#include <string>

#include "enemy/enemy.h"
#include "platform/core/value.h"
#include "platform/nav/nav_mesh.h"
#include "player/player_controller.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/house_level.h"
#include "session/game_controll.h"

namespace creak::testing {
namespace {

using platform::Vec3;

// The room of the level's settings.rooms that holds `p`, or "".
std::string RoomOf(const platform::Engine& engine, Vec3 p) {
  const platform::Value* rooms = engine.scenes().settings().Find("rooms");
  if (!rooms || !rooms->IsObject()) return "";
  for (const auto& [name, box] : rooms->AsObject()) {
    const auto& b = box.AsArray();
    auto at = [&](int i) { return static_cast<float>(b[static_cast<size_t>(i)].AsNumber()); };
    if (p.x >= at(0) && p.x <= at(1) && p.y >= at(2) - 0.5f && p.y < at(3) && p.z >= at(4) && p.z <= at(5))
      return name;
  }
  return "";
}

class HousePatrolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().prefs().OpenInMemory();
    platform::Status s = LoadHouseLevel(t.engine());
    ASSERT_TRUE(s.ok()) << s.message();
    enemy = t.Object("enemy").GetComponent<Enemy>();
    game = t.Object("game").GetComponent<GameControll>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(game, nullptr);
  }
  TestEngine t;
  Enemy* enemy = nullptr;
  GameControll* game = nullptr;
};

TEST_F(HousePatrolTest, EveryPatrolGoalIsReachableFromTheSpawnOnBothFloors) {
  ASSERT_GE(enemy->wayPoints.size(), 5u);
  Vec3 spawn = game->enemySpawnPoint->transform().position();
  bool upstairs = false, downstairs = false;
  for (size_t i = 1; i < enemy->wayPoints.size(); ++i) {
    Vec3 goal = enemy->wayPoints[i]->transform().position();
    std::vector<Vec3> corners;
    ASSERT_TRUE(platform::NavMesh::CalculatePath(t.engine(), spawn, goal, corners)) << "waypoint " << i;
    ASSERT_FALSE(corners.empty());
    Vec3 end = corners.back();
    EXPECT_LT(Distance(Vec3{end.x, 0, end.z}, Vec3{goal.x, 0, goal.z}), 0.5f)
        << "waypoint " << i << " in " << RoomOf(t.engine(), goal) << " at " << goal.x << "," << goal.y << ","
        << goal.z << ", the path ends at " << end.x << "," << end.y << "," << end.z;
    EXPECT_NEAR(end.y, goal.y, 0.3f) << "waypoint " << i;
    upstairs = upstairs || goal.y > 3.0f;
    downstairs = downstairs || goal.y < 1.0f;
  }
  EXPECT_TRUE(upstairs);
  EXPECT_TRUE(downstairs);
}

TEST_F(HousePatrolTest, TheEnemyStartsAndPatrolsAwayFromThePlayersRoom) {
  std::string start = RoomOf(t.engine(), game->playerSpawnPoint->transform().position());
  ASSERT_FALSE(start.empty()) << "the player's spawn lies in no room";
  EXPECT_NE(RoomOf(t.engine(), game->enemySpawnPoint->transform().position()), start);
  for (size_t i = 0; i < enemy->wayPoints.size(); ++i)
    EXPECT_NE(RoomOf(t.engine(), enemy->wayPoints[i]->transform().position()), start) << "waypoint " << i;
}

TEST_F(HousePatrolTest, AMinuteOfDoingNothingWhereThePlayerWakesIsNotCaught) {
  PlayerController* player = t.Object("player").GetComponent<PlayerController>();
  t.Run(4.0f);  // the lives screen, then the first respawn
  ASSERT_FALSE(player->locked);
  for (int second = 0; second < 60; ++second) {
    t.Run(1.0f);
    ASSERT_FALSE(player->locked) << "caught after " << second + 1 << " s";
    ASSERT_EQ(game->lifeCount, 3);
  }
}

}  // namespace
}  // namespace creak::testing
