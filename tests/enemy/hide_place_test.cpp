// The hide-place check: the enemy saw the player vanish into a bed or a
// chest, walks to the place, waits, and pulls the player out.

#include "world/hide_place.h"

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "scenarios/enemy_fixture.h"

namespace creak::testing {
namespace {

using platform::Quat;
using platform::Vec3;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// The enemy stands at (0, 0, 8) facing the player at (0, 0.9, 4); the hide
// place is at x = -4 with the enemy's search spot at (-3, 0, 4) facing it.
class HidePlaceTest : public EnemyTest {
 protected:
  static EnemyLevel WithHidePlace(const char* type) {
    EnemyLevel level;
    level.playerLocked = true;
    level.playerPos = {0, 0.9f, 4};
    level.enemyPos = {0, 0, 8};
    level.enemy["catchDistance"] = "0";
    level.enemy["lostTime"] = "10";
    level.extraObjects =
        std::string(R"(,{"id":"place","position":[-4,0.3,4],"components":[)") +
        R"({"type":"Animation","clips":[{"name":"Open","length":0.5},{"name":"Close","length":0.5}]},)" +
        R"({"type":"HidePlace","hidePlaceType":")" + type +
        R"(","enterPlace":{"object":"place_in"},"outPlace":{"object":"place_out"},)" +
        R"("enemyPosition":{"object":"place_spot"},"enemyAnimationState":2,)" +
        R"("cameraAnimationName":"BedCam","hidePlaceAnimation":{"object":"place"},)" +
        R"("hidePlaceHideAnimationName":"Close","hidePlaceUnhideAnimationName":"Open"}]},)" +
        R"({"id":"place_in","position":[-4,0.5,4],"rotation":[0,90,0]},)" +
        R"({"id":"place_out","position":[-3,0.9,10]},)" +
        R"({"id":"place_spot","position":[-3,0,4],"rotation":[0,270,0]})";
    return level;
  }
  HidePlace& place() { return *Object("place").GetComponent<HidePlace>(); }
  platform::Transform& spotT() { return Object("place_spot").transform(); }

  /// Seen, the player hides; the enemy walks to the spot. Returns the time
  /// of its arrival there.
  float HideWhileSeenAndWaitForTheEnemy() {
    Step();
    EXPECT_TRUE(enemy().seePlayer);
    place().Interact();
    EXPECT_EQ(enemy().checkHidePlace, platform::Ref<HideSpot>(place()));
    Step();
    EXPECT_FALSE(enemy().seePlayer);
    EXPECT_TRUE(enemy().lostPlayer);
    EXPECT_EQ(agent().destination(), spotT().position());  // over the chase
    EXPECT_TRUE(StepUntil([&] { return enemy().searchState == 2; }, 8));
    EXPECT_FALSE(agent().enabled());
    EXPECT_LT(platform::Angle(enemyT().rotation(), spotT().rotation()), 0.01f);
    return Now();
  }
};

TEST_F(HidePlaceTest, HiddenPlayerIsNeverSeenEvenInPlainView) {
  Load(WithHidePlace("bed"));
  player().hidePlace = &place();
  Step(10);
  EXPECT_FALSE(enemy().seePlayer);
  EXPECT_TRUE(enemy().HasLineOfSight());
  EXPECT_TRUE(enemy().IsPlayerInView());
}

TEST_F(HidePlaceTest, PlayerWhoHidesUnseenIsNeverSearchedFor) {
  EnemyLevel level = WithHidePlace("bed");
  level.enemyYaw = 0;
  Load(level);
  Step();
  place().Interact();
  Step(5 * 60);
  EXPECT_FALSE(enemy().checkHidePlace);
  EXPECT_GT(Distance(enemyT().position(), spotT().position()), 4.0f);
}

TEST_F(HidePlaceTest, BedIsSearchedByPullingThePlayerOut) {
  Load(WithHidePlace("bed"));
  const float arrived = HideWhileSeenAndWaitForTheEnemy();
  ASSERT_TRUE(StepUntil([&] { return enemy().catchStage == 3; }, 3));
  EXPECT_NEAR(Now() - arrived, 1.5f, 2.5f / 60);
  recorder->Clear();
  Step();
  EXPECT_EQ(enemy().catchStage, 4);
  EXPECT_EQ(enemy().runningSequenceCount(), 0);
  EXPECT_LT(Distance(enemyT().position(), spotT().position()), 0.01f);
  EXPECT_LT(platform::Angle(enemyT().rotation(), spotT().rotation()), 0.01f);
  EXPECT_TRUE(ik().ikActive);
  EXPECT_EQ(animator().GetInteger("HitID"), 2);
  EXPECT_EQ(animator().currentState(), "Hit");
  const Vec3 toEnemy = Flat(enemyT().position() - playerT().position());
  EXPECT_LT(platform::Angle(playerT().forward(), toEnemy), 0.1f);
  EXPECT_LT(platform::Angle(cameraT().forward(), toEnemy), 0.1f);
  EXPECT_TRUE(player().locked);
  EXPECT_TRUE(Object("player_cam").GetComponent<platform::Animation>()->IsPlaying("BedCam"));
  EXPECT_EQ(Sounds("catch"), 0);
  Step(60);
  EXPECT_EQ(enemy().catchStage, 4);
}

TEST_F(HidePlaceTest, WalkToTheHidePlaceWinsOverTheInvestigationOfTheLostSpot) {
  EnemyLevel level = WithHidePlace("bed");
  level.enemy["lostTime"] = "0.2";
  Load(level);
  Step();
  place().Interact();
  Step(20);
  ASSERT_FALSE(enemy().chasePlayer);
  ASSERT_NE(enemy().targetPosition, Vec3::Zero());  // where the player vanished
  for (int i = 0; i < 30; ++i) {
    Step();
    if (enemy().searchState == 2) break;
    ASSERT_EQ(agent().destination(), spotT().position()) << "frame " << i;
  }
  EXPECT_TRUE(StepUntil([&] { return enemy().catchStage == 4; }, 8));
}

TEST_F(HidePlaceTest, ChestIsOpenedAndThePlayerGrabbedAsInTheOpen) {
  Load(WithHidePlace("chest"));
  HideWhileSeenAndWaitForTheEnemy();
  ASSERT_TRUE(StepUntil([&] { return enemy().catchStage == 3; }, 3));
  recorder->Clear();
  const Quat camera = cameraT().rotation();
  Step();
  EXPECT_EQ(enemy().catchStage, 1);
  EXPECT_EQ(Sounds("catch"), 1);
  EXPECT_TRUE(player().locked);
  EXPECT_FALSE(agent().enabled());
  EXPECT_TRUE(place().hidePlaceAnimation->IsPlaying("Open"));
  EXPECT_LT(platform::Angle(cameraT().rotation(), camera), 0.01f);  // the turn starts next frame
  ASSERT_TRUE(StepUntil([&] { return enemy().catchStage == 2; }, 2));
  EXPECT_EQ(animator().GetInteger("HitID"), 0);
  EXPECT_FALSE(ik().ikActive);
}

TEST_F(HidePlaceTest, PlayerWhoLeavesDuringTheWaitIsFollowedButNotSearched) {
  Load(WithHidePlace("bed"));
  HideWhileSeenAndWaitForTheEnemy();
  place().ExitHidePlace();  // out at (-3, 0.9, 10), beside the enemy's view
  ASSERT_TRUE(StepUntil([&] { return agent().enabled(); }, 3));
  EXPECT_FALSE(enemy().checkHidePlace);
  EXPECT_EQ(enemy().catchStage, 0);
  EXPECT_EQ(enemy().searchState, 0) << "still standing at the hide place";
  EXPECT_FALSE(enemy().seePlayer);
  // Still chasing: the live position, not the hide place.
  Step();
  EXPECT_EQ(agent().destination(), playerT().position());
}

// The chase ends while the enemy stands at the place (searchState 2,
// lostPlayer set) and the player is gone by the end of the wait: the enemy
// walks on to where the player was when the chase ended.
TEST_F(HidePlaceTest, PlayerWhoLeavesDuringTheWaitIsLookedForWhereTheChaseEnded) {
  EnemyLevel level = WithHidePlace("bed");
  level.enemy["lostTime"] = "4";
  level.enemy["wayPointWaitTime"] = "3";
  Load(level);
  const float arrived = HideWhileSeenAndWaitForTheEnemy();
  place().ExitHidePlace();
  PlacePlayer({-14, 0.9f, -14});  // far off, out of sight and hearing
  ASSERT_TRUE(StepUntil([&] { return !enemy().chasePlayer; }, 4));
  ASSERT_EQ(enemy().searchState, 2) << "the chase did not end during the stand";
  ASSERT_TRUE(enemy().lostPlayer);
  ASSERT_TRUE(StepUntil([&] { return agent().enabled(); }, 3));
  EXPECT_NEAR(Now() - arrived, 3, 2.5f / 60);
  Step(60);
  EXPECT_EQ(enemy().searchState, 0);
  EXPECT_LT(Distance(agent().destination(), Vec3{-14, 0, -14}), 1.0f) << "not going where the chase ended";
  EXPECT_GT(Distance(enemyT().position(), spotT().position()), 0.5f) << "still standing at the hide place";
}

// The player leaves while the enemy stands at the place, the chase long
// over: the enemy patrols again, whether its wait at the place runs out
// (the look around the spot where it lost the player, on its way there,
// already over) or the end of that look around, with its new patrol goal,
// ends the wait first.
TEST_F(HidePlaceTest, PlayerWhoLeavesDuringTheWaitIsHuntedOnToThePatrol) {
  struct Case {
    const char* name;
    const char* patrolTime;  // of the look around the lost spot, which starts on the way
  };
  const Case cases[] = {{"the wait at the place runs out", "0.05"}, {"a new patrol goal ends the wait", "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyLevel level = WithHidePlace("bed");
    level.enemy["lostTime"] = "0.2";
    level.enemy["patrolTime"] = c.patrolTime;
    level.enemy["wayPointWaitTime"] = "3";
    level.wayPoints = {{8, 0, -6}, {9, 0, -8}, {10, 0, -6}};  // away from the player, behind the enemy
    Load(level);
    Step();
    place().Interact();
    ASSERT_TRUE(StepUntil([&] { return !agent().enabled(); }, 8)) << "never stood at the place";
    ASSERT_LT(Distance(enemyT().position(), spotT().position()), 0.6f);
    place().ExitHidePlace();  // out at (-3, 0.9, 10), beside the enemy's view
    EXPECT_TRUE(StepUntil(
        [&] {
          return agent().enabled() && !enemy().checkHidePlace && enemy().searchState == 0 &&
                 !enemy().lostPlayer && enemy().currentWayPoint > 0;
        },
        10))
        << "searchState " << enemy().searchState << ", lostPlayer " << enemy().lostPlayer << ", agent "
        << agent().enabled();
    const Vec3 start = enemyT().position();
    Step(60);
    EXPECT_GT(Distance(enemyT().position(), start), 0.5f) << "standing still";
    EXPECT_FALSE(enemy().seePlayer);
  }
}

}  // namespace
}  // namespace creak::testing
