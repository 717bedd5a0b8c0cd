// Noise calls: Enemy.CallEnemy, EnemyCall and CollideEvent.

#include <gtest/gtest.h>

#include "enemy/collide_event.h"
#include "enemy/enemy_call.h"
#include "scenarios/enemy_fixture.h"

namespace creak::testing {
namespace {

using platform::Vec3;

// Checks how noises reach the enemy: by a direct CallEnemy, through an EnemyCall component, or
// from a collision that CollideEvent turns into a sound and a call. The result is read from
// targetPosition, where zero means that no call is pending, and from the agent's destination once
// a frame has run. Collisions are either handed straight to OnCollisionEnter or produced by a real
// fall.
class NoiseTest : public EnemyTest {
 protected:
  // The enemy faces away from the player, who stands still behind it.
  static EnemyLevel Unseen() {
    EnemyLevel level;
    level.enemyYaw = 0;
    level.playerLocked = true;
    return level;
  }
};

TEST_F(NoiseTest, CallIsIgnoredWhileThePlayerIsSeen) {
  // The default facing is kept here, unlike in Unseen, so the enemy sees the player in the first
  // frame.
  EnemyLevel level;
  level.playerLocked = true;
  Load(level);
  Step();
  ASSERT_TRUE(enemy().seePlayer);
  enemy().CallEnemy({4, 0, 8});
  EXPECT_EQ(enemy().targetPosition, Vec3::Zero());
}

TEST_F(NoiseTest, CallEndsALookAroundOrAHidePlaceStandWithoutCancellingWaits) {
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    Load(Unseen());
    Step();
    // Set by hand to skip the walk: 1 is the look-around, 2 the stand at a hide place. No wait
    // starts with it, so the count below is compared with its own earlier value, not with a fixed
    // number.
    enemy().searchState = state;
    int waits = enemy().runningSequenceCount();
    enemy().CallEnemy({4, 0, 9});
    EXPECT_EQ(enemy().searchState, 0);
    EXPECT_EQ(enemy().runningSequenceCount(), waits);
  }
}

TEST_F(NoiseTest, CallIsPutOntoTheMeshWithinOneMetreElseTheInvestigationRetriesAtOneAndAHalf) {
  Load(Unseen());
  Step();
  // 0.8 m above the floor: projected at once.
  enemy().CallEnemy({3, 0.8f, 9});
  // Read without a step in between, so the projection must happen inside the call itself.
  EXPECT_NEAR(enemy().targetPosition.y, 0, 0.15f);
  EXPECT_NEAR(enemy().targetPosition.x, 3, 0.05f);

  // 1.3 m past the mesh's edge (the 40 m floor less the agents' clearance):
  // kept raw, then projected by the investigation step.
  const Vec3 offMesh{21.0f, 0, 9};
  enemy().CallEnemy(offMesh);
  // The mesh ends near x = 19.7, farther than the call's 1 m reach but within the 1.5 m of the
  // retry.
  EXPECT_EQ(enemy().targetPosition, offMesh);
  Step();
  EXPECT_LT(enemy().targetPosition.x, 19.85f);
  EXPECT_GT(enemy().targetPosition.x, 19.5f);
  // The frame that projects the spot also sends the agent there.
  EXPECT_EQ(agent().destination(), enemy().targetPosition);
}

// The limit applies to the length of the relative velocity and is strict: exactly 2 stays silent,
// while (1.5, -1.5, 0) has length √4.5, about 2.12, and counts.
TEST_F(NoiseTest, CollisionMakesNoiseOnlyAboveTwoMetresPerSecond) {
  struct Case {
    Vec3 relativeVelocity;
    bool noise;
  };
  const Case cases[] = {
      {{2, 0, 0}, false},        // exactly 2
      {{0, -1.9f, 0}, false},    // gentle
      {{0, -2.01f, 0}, true},    // just above
      {{1.5f, -1.5f, 0}, true},  // 2.12 along a slant
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relativeVelocity.y);
    EnemyLevel level = Unseen();
    level.extraObjects = R"(,{"id":"cup","position":[4,0.05,9],"components":[)"
                         R"({"type":"CollideEvent","collideSound":"thump"},{"type":"EnemyCall"}]})";
    Load(level);
    Step();
    recorder.Clear();
    platform::Collision hit;
    hit.relativeVelocity = c.relativeVelocity;
    // Called directly, since the cup has neither body nor collider; this fixes the impact speed
    // exactly.
    Object("cup").GetComponent<CollideEvent>()->OnCollisionEnter(hit);
    EXPECT_EQ(Sounds("thump"), c.noise ? 1 : 0);
    if (c.noise) {
      // The enemy is called to the cup's own position, as the hit carries no contact point here.
      EXPECT_NEAR(enemy().targetPosition.x, 4, 0.05f);
      EXPECT_NEAR(enemy().targetPosition.z, 9, 0.05f);
    } else {
      EXPECT_EQ(enemy().targetPosition, Vec3::Zero());
    }
  }
}

TEST_F(NoiseTest, DroppedObjectCallsTheEnemyToWhereItLands) {
  struct Case {
    float height;  // metres above the floor
    bool noise;
  };
  // Under ordinary gravity a 0.1 m fall ends at about 1.4 m/s and a 2 m fall at about 6.3 m/s, on
  // either side of the limit of 2.
  for (Case c : {Case{0.1f, false}, Case{2.0f, true}}) {
    SCOPED_TRACE(c.height);
    EnemyLevel level = Unseen();
    level.extraObjects =
        R"(,{"id":"cup","position":[4,)" + std::to_string(c.height + 0.1f) +
        R"(,9],"components":[{"type":"Rigidbody","mass":0.3},{"type":"BoxCollider","size":[0.2,0.2,0.2]},)"
        R"({"type":"CollideEvent","collideSound":"thump"},{"type":"EnemyCall"}]})";
    Load(level);
    Step(90);
    // A bounce may sound again, so only silence or sound is compared, not a count.
    EXPECT_EQ(Sounds("thump") > 0, c.noise);
    // Once called the enemy walks there and looks around, so check where it went.
    bool called = enemy().targetPosition != Vec3::Zero() || enemy().searchState == 1;
    EXPECT_EQ(called, c.noise);
    if (c.noise) {
      // The destination still tells where the enemy was sent after arrival has cleared
      // targetPosition.
      EXPECT_NEAR(agent().destination().x, 4, 0.2f);
    }
  }
}

TEST_F(NoiseTest, CollideEventWithoutEnemyCallOnlyPlaysItsSound) {
  EnemyLevel level = Unseen();
  level.extraObjects = R"(,{"id":"cup","position":[4,0.05,9],"components":[)"
                       R"({"type":"CollideEvent","collideSound":"thump"}]})";
  Load(level);
  Step();
  platform::Collision hit;
  // Well above the limit, so only the absent EnemyCall can keep the enemy uncalled.
  hit.relativeVelocity = {0, -5, 0};
  Object("cup").GetComponent<CollideEvent>()->OnCollisionEnter(hit);
  EXPECT_EQ(Sounds("thump"), 1);
  EXPECT_EQ(enemy().targetPosition, Vec3::Zero());
}

TEST(EnemyCallTest, WithoutAnEnemyInTheLevelCallsGoNowhere) {
  // The second case has an object tagged Enemy but without an Enemy component; the tag alone must
  // not fill the reference.
  for (const char* tagged : {"", R"({"id":"decoy","tag":"Enemy"},)"}) {
    SCOPED_TRACE(tagged);
    TestEngine engine;
    engine.Load(std::string(R"({"scene":"NoEnemy","objects":[)") + tagged +
                R"({"id":"radio","components":[{"type":"EnemyCall"}]}]})");
    EnemyCall& call = *engine.Object("radio").GetComponent<EnemyCall>();
    EXPECT_FALSE(call.enemy);
    // With an empty reference the call must simply return; the step after it runs a frame to show
    // that nothing breaks later.
    call.CallEnemy();
    engine.Step(1);
  }
}

}  // namespace
}  // namespace creak::testing
