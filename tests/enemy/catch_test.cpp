// The catch in the open, the blow, the respawn reset and the look-at rig.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animation.h"
#include "scenarios/enemy_fixture.h"

namespace creak::testing {
namespace {

using platform::Quat;
using platform::Vec3;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

class CatchTest : public EnemyTest {
 protected:
  // Enemy and player face each other 1.5 m apart; the enemy does not walk.
  static EnemyLevel FaceToFace() {
    EnemyLevel level;
    level.enemyPos = {0, 0, 1.5f};
    level.enemy["walkSpeed"] = "0";
    level.enemy["catchDistance"] = "2";
    return level;
  }
  float CameraToHead() {
    return platform::Angle(cameraT().rotation(),
                           Quat::LookRotation(headT().position() - cameraT().position()));
  }
  const platform::Value* SoundReport(const std::string& clip) {
    for (const auto& r : recorder.all())
      if (const platform::Value* s = r.Find("sound"); s && s->IsString() && s->AsString() == clip) return &r;
    return nullptr;
  }
};

TEST_F(CatchTest, AnAirbornePlayerIsNotCaught) {
  EnemyLevel level = FaceToFace();
  level.enemyPos = {0, 0, 2};
  level.enemy["catchDistance"] = "4";
  level.playerPos = {0, 3, 0};  // 2.1 m above the floor: about 0.65 s of fall
  Load(level);
  for (int i = 0; i < 20; ++i) {
    Step();
    ASSERT_TRUE(enemy().seePlayer);
    ASSERT_FALSE(player().canBeCatchen);
    ASSERT_EQ(enemy().catchStage, 0) << "frame " << i;
  }
  EXPECT_TRUE(StepUntil([&] { return enemy().catchStage != 0; }, 2));
  EXPECT_TRUE(player().locked);
}

TEST_F(CatchTest, CameraTurnsAtPlayerLookSpeedAndTheStrikeStartsWithinFourDegrees) {
  for (float yaw : {0.0f, 30.0f, 90.0f, 150.0f}) {
    SCOPED_TRACE(yaw);
    Load(FaceToFace());
    cameraT().SetLocalEulerAngles({0, yaw, 0});
    recorder.Clear();
    float before = CameraToHead();
    Step();  // the player's first frame: not yet on the ground
    ASSERT_EQ(enemy().catchStage, 0);

    const float perFrame = 180.0f / 60;
    int turned = 0;
    bool struck = false;
    for (int i = 0; i < 80 && !struck; ++i) {
      before = CameraToHead();
      Step();
      ASSERT_NE(enemy().catchStage, 0);
      ++turned;
      if (enemy().catchStage == 1) {
        EXPECT_NEAR(CameraToHead(), before - perFrame, 0.05f);
        EXPECT_GT(CameraToHead(), 4.0f);
      } else {
        ASSERT_EQ(enemy().catchStage, 2);
        EXPECT_LE(before - perFrame, 4.0f + 0.05f);  // the first frame within 4 degrees
        struck = true;
      }
    }
    ASSERT_TRUE(struck);
    const float start = platform::Angle(Quat::Euler(0, yaw, 0) * Quat::Identity(),
                                        Quat::LookRotation(headT().position() - cameraT().position()));
    EXPECT_NEAR(turned, std::max(1.0f, std::ceil((start - 4.0f) / perFrame)), 1.0f);

    // Both face each other, the camera looks straight at the head.
    EXPECT_LT(platform::Angle(enemyT().forward(), Flat(playerT().position() - enemyT().position())), 0.1f);
    EXPECT_LT(platform::Angle(playerT().forward(), Flat(enemyT().position() - playerT().position())), 0.1f);
    EXPECT_LT(CameraToHead(), 0.05f);
    EXPECT_EQ(animator().GetInteger("HitID"), 0);
    EXPECT_EQ(animator().currentState(), "Hit");
    EXPECT_EQ(animator().GetFloat("Magnitude"), 0.0f);
    EXPECT_FALSE(agent().enabled());
    EXPECT_TRUE(player().locked);
    EXPECT_TRUE(Object("player_cam").GetComponent<platform::Animation>()->IsPlaying("CamHit"));
    ASSERT_EQ(Sounds("catch"), 1);
    EXPECT_EQ(*SoundReport("catch")->Find("at"), platform::Value(enemyT().position()));

    // Nothing more happens until the respawn.
    Step(30);
    EXPECT_EQ(enemy().catchStage, 2);
    EXPECT_EQ(Sounds("catch"), 1);
  }
}

TEST_F(CatchTest, BlowPlaysTheHitSoundWhereTheEnemyStandsAndBloodiesTheScreen) {
  Load(FaceToFace());
  Step();
  enemy().PlayAnimationSound();
  ASSERT_EQ(Sounds("hit"), 1);
  EXPECT_EQ(*SoundReport("hit")->Find("at"), platform::Value(enemyT().position()));
  EXPECT_TRUE(Object("overlay").GetComponent<platform::Animation>()->IsPlaying("BloodFade"));
}

TEST_F(CatchTest, RestartEnemyStatsKeepsTheHuntFlagsButEndsWaitsCatchAndRig) {
  EnemyLevel level = FaceToFace();
  level.ikFields = R"(,"ikActive":true)";
  level.wayPoints = {{10, 0, 10}, {-10, 0, 12}, {10, 0, 14}};
  Load(level);
  ASSERT_TRUE(StepUntil([&] { return enemy().catchStage == 2; }, 3));
  PlacePlayer({0, 0.9f, 8});  // behind the enemy, which now faces the old spot
  Step();
  ASSERT_TRUE(enemy().lostPlayer);
  ASSERT_GE(enemy().runningSequenceCount(), 1);  // the lost-sight wait, at least
  enemy().searchState = 1;
  enemy().currentWayPoint = 2;
  enemy().targetPosition = {3, 0, 3};

  enemy().RestartEnemyStats();
  EXPECT_EQ(enemy().runningSequenceCount(), 0);
  EXPECT_EQ(enemy().catchStage, 0);
  EXPECT_TRUE(agent().enabled());
  EXPECT_FALSE(ik().ikActive);
  EXPECT_FALSE(enemy().seePlayer);
  EXPECT_TRUE(enemy().chasePlayer);
  EXPECT_TRUE(enemy().lostPlayer);
  EXPECT_EQ(enemy().searchState, 1);
  EXPECT_EQ(enemy().currentWayPoint, 2);
  EXPECT_EQ(enemy().targetPosition, (Vec3{3, 0, 3}));
  // The cancelled wait never ends the chase.
  Step(3 * 60);
  EXPECT_TRUE(enemy().chasePlayer);
}

TEST_F(CatchTest, AfterARespawnTheEnemyFollowsThePlayerForLostTime) {
  Load(FaceToFace());
  ASSERT_TRUE(StepUntil([&] { return enemy().catchStage == 2; }, 3));
  ASSERT_TRUE(enemy().seePlayer);
  // The session puts both back at their spawn points, out of each other's view.
  enemyT().SetPositionAndRotation({0, 0, 10}, Quat::Euler(0, 0, 0));
  PlacePlayer({2, 0.9f, 0});
  enemy().targetPosition = Vec3::Zero();  // no noise pending, which would win over the chase
  enemy().RestartEnemyStats();
  Step();
  EXPECT_FALSE(enemy().seePlayer);
  EXPECT_TRUE(enemy().lostPlayer);
  EXPECT_TRUE(enemy().chasePlayer);
  EXPECT_EQ(agent().destination(), playerT().position());
  const float lost = Now();
  ASSERT_TRUE(StepUntil([&] { return !enemy().chasePlayer; }, 3));
  EXPECT_NEAR(Now() - lost, 2.0f, 2.5f / 60);
}

TEST_F(CatchTest, LookAtRigTurnsTheHeadOnlyWhileActive) {
  for (bool active : {false, true}) {
    SCOPED_TRACE(active);
    EnemyLevel level;
    level.playerLocked = true;
    level.playerPos = {3.5f, 0.9f, 1.5f};   // 47 degrees off the head's forward
    level.enemy["enemyFOV"] = "[170,180]";  // never sees, so never turns its body
    level.ikFields =
        std::string(R"(,"lookObj":{"object":"floor"},"ikActive":)") + (active ? "true" : "false");
    Load(level);
    Step(2);
    EXPECT_EQ(ik().lookObj, platform::ObjectRef(Object("player")));
    const Vec3 toPlayer = playerT().position() - headT().position();
    if (active) {
      EXPECT_LT(platform::Angle(headT().forward(), toPlayer), 1.0f);
    } else {
      EXPECT_LT(platform::Angle(headT().forward(), enemyT().forward()), 0.01f);
    }
    // A respawn switches the rig off, whatever the scene said.
    enemy().RestartEnemyStats();
    Step(2);
    EXPECT_FALSE(ik().ikActive);
    EXPECT_LT(platform::Angle(headT().forward(), enemyT().forward()), 0.01f);
  }
}

}  // namespace
}  // namespace creak::testing
