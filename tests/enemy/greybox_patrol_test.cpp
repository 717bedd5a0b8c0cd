// The Greybox patrol covers both floors: every waypoint the enemy may pick
// is reachable on the navigation mesh from where it spawns.

#include <gtest/gtest.h>

#include "enemy/enemy.h"
#include "platform/nav/nav_mesh.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/greybox_level.h"

namespace creak::testing {
namespace {

using platform::Vec3;

TEST(GreyboxPatrolTest, EveryPatrolGoalIsReachableAndOneIsUpstairs) {
  TestEngine t;
  t.engine().prefs().OpenInMemory();
  platform::Status s = LoadGreyboxLevel(t.engine());
  ASSERT_TRUE(s.ok()) << s.message();
  Enemy* enemy = t.Object("enemy").GetComponent<Enemy>();
  ASSERT_GE(enemy->wayPoints.size(), 5u);
  Vec3 spawn = t.Object("enemy_spawn").transform().position();
  bool upstairs = false;
  for (size_t i = 1; i < enemy->wayPoints.size(); ++i) {
    Vec3 goal = enemy->wayPoints[i]->transform().position();
    std::vector<Vec3> corners;
    ASSERT_TRUE(platform::NavMesh::CalculatePath(t.engine(), spawn, goal, corners)) << "waypoint " << i;
    ASSERT_FALSE(corners.empty());
    Vec3 end = corners.back();
    EXPECT_LT(Distance(Vec3{end.x, 0, end.z}, Vec3{goal.x, 0, goal.z}), 0.5f) << "waypoint " << i;
    EXPECT_NEAR(end.y, goal.y, 0.3f) << "waypoint " << i;
    upstairs = upstairs || goal.y > 3.0f;
  }
  EXPECT_TRUE(upstairs) << "a patrol goal on the landing";
}

}  // namespace
}  // namespace creak::testing
