// The House's patrol: every waypoint the enemy may pick is reachable on the
// navigation mesh from where it spawns, on both floors, without passing a
// door locked at the start (the enemy unlocks a locked door it walks into,
// which would open the way out for the player); and the first minute
// is safe: the enemy starts, and its waypoints lie, away from the room the
// player wakes in, and a minute of doing nothing there is not caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/input_script.h"
#include "app/runner.h"
#include "enemy/collide_event.h"
#include "enemy/enemy.h"
#include "platform/core/game_object.h"
#include "platform/core/value.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/rigidbody.h"
#include "player/player_controller.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/house_level.h"
#include "session/game_controll.h"
#include "world/door.h"

namespace creak::testing {
namespace {

using platform::Vec3;

// The room of the level's settings.rooms that holds `p`, or "".
void ExecuteCall(platform::Engine& engine, const std::string& id, const std::string& component,
                 const std::string& method) {
  ScriptEvent e;
  e.verb = ScriptEvent::Verb::Call;
  e.target = id;
  e.component = component;
  e.method = method;
  platform::Status s = ExecuteScriptAction(engine, e);
  EXPECT_TRUE(s.ok()) << s.message();
}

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
    // On the mesh itself: the enemy stops its stopping distance short of
    // the path's end and counts as arrived only within that distance of the
    // waypoint, so a path that ends short of it leaves the enemy waiting
    // there for good.
    EXPECT_LT(Distance(Vec3{end.x, 0, end.z}, Vec3{goal.x, 0, goal.z}), 0.1f)
        << "waypoint " << i << " in " << RoomOf(t.engine(), goal) << " at " << goal.x << "," << goal.y << ","
        << goal.z << ", the path ends at " << end.x << "," << end.y << "," << end.z;
    EXPECT_NEAR(end.y, goal.y, 0.3f) << "waypoint " << i;
    upstairs = upstairs || goal.y > 3.0f;
    downstairs = downstairs || goal.y < 1.0f;
  }
  EXPECT_TRUE(upstairs);
  EXPECT_TRUE(downstairs);
}

// The horizontal distance from `p` to the segment a..b, or a large number
// when `p` is not within 1.5 m of the segment's height there.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab{b.x - a.x, 0, b.z - a.z};
  const float len2 = ab.x * ab.x + ab.z * ab.z;
  float u = len2 > 0 ? ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2 : 0;
  u = std::clamp(u, 0.0f, 1.0f);
  Vec3 at{a.x + ab.x * u, a.y + (b.y - a.y) * u, a.z + ab.z * u};
  if (std::fabs(at.y - p.y) > 1.5f) return 1e9f;
  return Distance(Vec3{at.x, 0, at.z}, Vec3{p.x, 0, p.z});
}

TEST_F(HousePatrolTest, NoPatrolGoalLiesBeyondADoorLockedAtTheStart) {
  // A doorway's middle: halfway between the two side objects of a door
  // (a door with one side is a cupboard's, which no path runs through).
  std::vector<std::pair<std::string, Vec3>> lockedDoorways;
  for (platform::GameObject* o : t->objects()) {
    Door* door = o ? o->GetComponent<Door>() : nullptr;
    if (!door || !door->locked) continue;
    std::vector<Vec3> sides;
    for (platform::GameObject* s : t->objects())
      if (DoorSiders* d = s ? s->GetComponent<DoorSiders>() : nullptr; d && d->genDoor.Get() == door)
        sides.push_back(s->transform().position());
    if (sides.size() == 2) lockedDoorways.push_back({o->sceneId(), (sides[0] + sides[1]) * 0.5f});
  }
  ASSERT_GE(lockedDoorways.size(), 2u) << "the House locks fewer than two rooms";
  Vec3 spawn = game->enemySpawnPoint->transform().position();
  for (size_t i = 1; i < enemy->wayPoints.size(); ++i) {
    Vec3 goal = enemy->wayPoints[i]->transform().position();
    std::vector<Vec3> corners;
    ASSERT_TRUE(platform::NavMesh::CalculatePath(t.engine(), spawn, goal, corners)) << "waypoint " << i;
    Vec3 from = spawn;
    for (const Vec3& c : corners) {
      for (const auto& [id, middle] : lockedDoorways)
        EXPECT_GT(DistanceToSegment(middle, from, c), 0.4f)
            << "the way to waypoint " << i << " in " << RoomOf(t.engine(), goal) << " runs through " << id;
      from = c;
    }
  }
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

// The noise makers stand still where they are put until something knocks
// them: then they land with a sound and call the enemy to where they fell.
// The lure (the music box) calls it when used.
TEST_F(HousePatrolTest, KnockedNoiseMakersAndTheLureCallTheEnemy) {
  ReportRecorder reports(t);
  t.Run(4.0f);
  std::vector<platform::GameObject*> jars;
  for (platform::GameObject* o : t->objects())
    if (o && o->GetComponent<CollideEvent>()) jars.push_back(o);
  ASSERT_GE(jars.size(), 2u);
  t.Run(5.0f);
  for (platform::GameObject* jar : jars) {
    SCOPED_TRACE(jar->sceneId());
    EXPECT_LT(Distance(jar->GetComponent<platform::Rigidbody>()->velocity(), Vec3{}), 0.01f)
        << "it does not stay put where it stands";
  }
  // The enemy hears but does not walk, so what it was called to stays.
  enemy->SetEnabled(false);
  for (platform::GameObject* jar : jars) {
    SCOPED_TRACE(jar->sceneId());
    reports.Clear();
    enemy->targetPosition = Vec3{};
    enemy->seePlayer = false;
    // A bump: off the edge it stands at.
    jar->GetComponent<platform::Rigidbody>()->SetVelocity({1.5f, 0.5f, 1.5f});
    t.Run(1.5f);
    bool thump = false;
    for (const platform::Value& v : reports.Of("sound")) thump = thump || v.AsString() == "thump";
    EXPECT_TRUE(thump) << "it landed without a sound";
    EXPECT_NE(enemy->targetPosition, Vec3{}) << "the enemy was not called";
  }
  enemy->targetPosition = Vec3{};
  ExecuteCall(t.engine(), "music_box/music_box", "InteractCallEvent", "InteractCall");
  t.Step();
  Vec3 box = t.Object("music_box/music_box").transform().position();
  EXPECT_LT(Distance(Vec3{enemy->targetPosition.x, 0, enemy->targetPosition.z}, Vec3{box.x, 0, box.z}), 1.5f)
      << "the music box does not call the enemy to it";
}

}  // namespace
}  // namespace creak::testing
