// The hunt: patrol, chase, lost sight, investigation and look-around.

#include <gtest/gtest.h>

#include <set>

#include "scenarios/enemy_fixture.h"

namespace creak::testing {
namespace {

using platform::Vec3;

// Loads a small level per case, steps it frame by frame and follows the enemy through patrol,
// chase, investigation and look-around. The tests read its public state: currentWayPoint is -1
// when no goal is held, targetPosition is zero when no spot is waiting to be investigated, and
// searchState is 1 during a look-around. Load has to come before any use of enemy() or agent().
// Timed checks allow 2.5 frames of a 60 Hz clock, about 0.04 s.
class HuntTest : public EnemyTest {
 protected:
  // The enemy faces away (+Z) from a still player behind it.
  static EnemyLevel Unseen(std::vector<Vec3> wayPoints = {}) {
    EnemyLevel level;
    level.enemyYaw = 0;
    level.playerLocked = true;
    level.wayPoints = std::move(wayPoints);
    return level;
  }
  // Heights are left out because the player's position lies 0.9 m up while points on the mesh lie
  // near 0.
  float FlatDistance(Vec3 a, Vec3 b) { return Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }
};

TEST_F(HuntTest, PatrolNeverPicksTheFirstWaypoint) {
  Load(Unseen({{6, 0, 12}, {-6, 0, 12}, {0, 0, 14}}));
  std::set<int> picked;
  for (int i = 0; i < 200; ++i) {
    // Dropping the goal by hand forces a new pick in the next frame; otherwise one goal would be
    // held for many frames and the loop would sample very few picks.
    enemy().currentWayPoint = -1;
    Step();
    picked.insert(enemy().currentWayPoint);
  }
  // Comparing the whole set shows that index 0 never came up, that no frame was left at -1, and
  // that both other waypoints do get picked.
  EXPECT_EQ(picked, (std::set<int>{1, 2}));
}

TEST_F(HuntTest, FewerThanTwoWaypointsLeaveTheEnemyStanding) {
  // Index 0 is never picked, so a single waypoint offers as little choice as none.
  for (size_t count : {0u, 1u}) {
    SCOPED_TRACE(count);
    std::vector<Vec3> wps(count, Vec3{6, 0, 12});
    Load(Unseen(wps));
    const Vec3 start = enemyT().position();
    Step(120);
    EXPECT_EQ(enemy().currentWayPoint, -1);
    EXPECT_LT(Distance(enemyT().position(), start), 0.05f);
    EXPECT_FALSE(agent().hasPath());

    // A noise is still investigated and its look-around still ends.
    enemy().CallEnemy({0, 0, 8.5f});
    ASSERT_TRUE(StepUntil([&] { return enemy().searchState == 1; }, 5));
    // One frame more than the one-second look-around.
    Step(61);
    EXPECT_EQ(enemy().searchState, 0);
    EXPECT_EQ(enemy().currentWayPoint, -1);
  }
}

TEST_F(HuntTest, ReachedWaypointHoldsForPatrolTimeThenPicksAgain) {
  // With two waypoints only index 1 can be picked, which makes both the first goal and the
  // repeated one certain.
  Load(Unseen({{10, 0, 10}, {0, 0, 8}}));
  Step();
  ASSERT_EQ(enemy().currentWayPoint, 1);
  ASSERT_TRUE(StepUntil([&] { return Distance(enemyT().position(), {0, 0, 8}) <= 0.5f; }, 5));
  const float arrived = Now();
  const Vec3 standing = enemyT().position();
  // The goal is dropped when the wait ends (and chosen again in the next frame).
  ASSERT_TRUE(StepUntil([&] { return enemy().currentWayPoint == -1; }, 3));
  EXPECT_NEAR(Now() - arrived, 1.0f, 2.5f / 60);
  EXPECT_LT(Distance(enemyT().position(), standing), 0.1f);
  Step();
  EXPECT_EQ(enemy().currentWayPoint, 1);
}

TEST_F(HuntTest, LostSightIsFollowedForLostTimeThenTheSpotIsInvestigated) {
  EnemyLevel level;
  level.playerLocked = true;
  // Keeps a grab from cutting the chase short.
  level.enemy["catchDistance"] = "0";
  level.wayPoints = {{10, 0, 10}, {-10, 0, 12}, {10, 0, 14}};
  // The wall covers x from -3 to 3 and stands 3 m high at z = -2, between the enemy and the
  // player's later spots.
  level.extraObjects = "," + BoxObject("wall", {0, 1.5f, -2}, {6, 3, 0.2f});
  Load(level);
  Step();
  ASSERT_TRUE(enemy().seePlayer);
  ASSERT_TRUE(enemy().chasePlayer);

  PlacePlayer({0, 0.9f, -4});  // behind the wall
  Step();
  EXPECT_FALSE(enemy().seePlayer);
  // Losing sight sets lostPlayer at once, but the chase itself runs on until lostTime is over.
  EXPECT_TRUE(enemy().lostPlayer);
  EXPECT_TRUE(enemy().chasePlayer);
  const float lost = Now();

  // Still following the player's live position.
  StepUntil([&] { return Now() - lost >= 1.0f; }, 2);
  // Moved while still hidden, halfway through the two seconds, so a destination frozen at the
  // place of lost sight would show up here.
  PlacePlayer({1, 0.9f, -5});
  Step();
  // Exact equality, height included: the chase hands the agent the player's raw position, while
  // the investigated spot below is put onto the mesh.
  EXPECT_EQ(agent().destination(), (Vec3{1, 0.9f, -5}));
  EXPECT_TRUE(enemy().chasePlayer);

  ASSERT_TRUE(StepUntil([&] { return !enemy().chasePlayer; }, 2));
  EXPECT_NEAR(Now() - lost, 2.0f, 2.5f / 60);
  // The last known spot, on the mesh; the player then slips far away.
  EXPECT_LT(FlatDistance(enemy().targetPosition, {1, 0, -5}), 0.05f);
  EXPECT_NEAR(enemy().targetPosition.y, 0, 0.15f);
  // The chase has ended, so this move must not shift the spot being searched.
  PlacePlayer({19, 0.9f, 19});
  Step();
  EXPECT_TRUE(enemy().lostPlayer);
  EXPECT_EQ(enemy().currentWayPoint, -1);  // no patrol while the search is on

  ASSERT_TRUE(StepUntil([&] { return enemy().searchState == 1; }, 20));
  // The look-around starts from up to 2 m away; the rest is slack.
  EXPECT_LE(FlatDistance(enemyT().position(), {1, 0, -5}), 2.05f);
  EXPECT_EQ(enemy().targetPosition, Vec3::Zero());
  EXPECT_TRUE(animator().GetBool("Patrol"));
  const float lookAround = Now();

  ASSERT_TRUE(StepUntil([&] { return enemy().searchState == 0; }, 3));
  EXPECT_NEAR(Now() - lookAround, 1.0f, 2.5f / 60);
  EXPECT_FALSE(enemy().lostPlayer);
  EXPECT_FALSE(animator().GetBool("Patrol"));
  Step();
  EXPECT_NE(enemy().currentWayPoint, -1);
}

TEST_F(HuntTest, NoiseCallDuringALookAroundLastsOnlyUntilTheRunningWaitEnds) {
  Load(Unseen({{10, 0, 10}, {-10, 0, 14}}));
  enemy().CallEnemy({0, 0, 8.5f});
  ASSERT_TRUE(StepUntil([&] { return enemy().searchState == 1; }, 5));
  const float lookAround = Now();

  // 18 frames are 0.3 s, which leaves about 0.7 s of the look-around's wait.
  Step(18);
  const Vec3 noise{-8, 0, 8};
  enemy().CallEnemy(noise);
  Step();
  EXPECT_EQ(enemy().searchState, 0);
  EXPECT_LT(FlatDistance(agent().destination(), noise), 0.05f);
  EXPECT_FALSE(animator().GetBool("Patrol"));

  // The look-around's wait ends as first planned: the noise is dropped and
  // the enemy goes back to patrolling, far from the noise.
  ASSERT_TRUE(StepUntil([&] { return enemy().targetPosition == Vec3::Zero(); }, 2));
  // Measured from the start of the look-around, not from the second call, which shows that the
  // call did not restart the wait.
  EXPECT_NEAR(Now() - lookAround, 1.0f, 2.5f / 60);
  EXPECT_GT(FlatDistance(enemyT().position(), noise), 4.0f);
  Step();
  EXPECT_EQ(enemy().currentWayPoint, 1);
  EXPECT_LT(FlatDistance(agent().destination(), {-10, 0, 14}), 0.05f);
}

TEST_F(HuntTest, FootstepsNeverPlayTheFirstClipAndNeedAtLeastTwo) {
  struct Case {
    std::string clips;
    std::set<std::string> heard;
  };
  const Case cases[] = {
      {"[]", {}},
      {R"(["step_a"])", {}},
      {R"(["step_a","step_b"])", {"step_b"}},
      {R"(["step_a","step_b","step_c"])", {"step_b", "step_c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips);
    EnemyLevel level = Unseen();
    // The clip list is JSON text that goes into the level as it stands.
    level.enemy["footSteps"] = c.clips;
    Load(level);
    Step();
    // Forgets sounds from the first frame so that only the direct calls below count.
    recorder.Clear();
    // Sixty calls make it practically certain that each clip that can be picked is heard.
    for (int i = 0; i < 60; ++i) enemy().FootStepPlay();
    std::set<std::string> heard;
    for (const auto& s : recorder.Of("sound")) heard.insert(s.AsString());
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(HuntTest, MagnitudeFollowsTheAgentsSpeed) {
  Load(Unseen({{10, 0, 10}, {0, 0, 14}}));
  Step(60);
  EXPECT_NEAR(animator().GetFloat("Magnitude"), agent().velocity().Length(), 1e-4f);
  // Rules out a match between two zeros from an enemy that never set off.
  EXPECT_GT(animator().GetFloat("Magnitude"), 1.0f);
}

}  // namespace
}  // namespace creak::testing
