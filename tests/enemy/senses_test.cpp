// Sight (view cone and line of sight) and close hearing.

#include <gtest/gtest.h>

#include <cmath>

#include "scenarios/enemy_fixture.h"

namespace creak::testing {
namespace {

using platform::Vec3;

class SensesTest : public EnemyTest {};

// The enemy stands at (0, 0, 5) facing -Z, its head at (0, 1.7, 5).
TEST_F(SensesTest, ViewConeBoundsAreInclusiveAndMayBeARing) {
  Load(EnemyLevel{});
  struct Case {
    const char* name;
    Vec3 player;
    float lo, hi;            // degrees; replaced by the player's own angle where flagged
    bool loAt, hiAt;         // lo / hi = the player's exact angle
    float loNudge, hiNudge;  // added after the replacement
    bool inView;
  };
  const Case cases[] = {
      {"ahead", {0, 0.9f, 0}, 0, 60, false, false, 0, 0, true},
      {"exactly at the upper bound", {3, 0.9f, 1}, 0, 0, false, true, 0, 0, true},
      {"just past the upper bound", {3, 0.9f, 1}, 0, 0, false, true, 0, -0.01f, false},
      {"exactly at the lower bound", {3, 0.9f, 1}, 0, 60, true, false, 0, 0, true},
      {"just inside the lower bound", {3, 0.9f, 1}, 0, 60, true, false, 0.01f, 0, false},
      {"ring excludes the centre", {0, 0.9f, 0}, 20, 60, false, false, 0, 0, false},
      {"ring holds its band", {3, 0.9f, 1}, 20, 60, false, false, 0, 0, true},
      {"behind", {0, 0.9f, 10}, 0, 60, false, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacePlayer(c.player);
    float a = platform::Angle(c.player - headT().position(), headT().forward());
    enemy().enemyFOV = {(c.loAt ? a : c.lo) + c.loNudge, (c.hiAt ? a : c.hi) + c.hiNudge};
    EXPECT_EQ(enemy().IsPlayerInView(), c.inView) << "angle " << a;
  }
}

TEST_F(SensesTest, SightNeedsTheConeAndARayFromTheEnemysOrigin) {
  struct Case {
    const char* name;
    std::string objects;
    Vec3 player;
    float seeDistance;
    bool seen;
  };
  const Case cases[] = {
      {"in the open", "", {0, 0.9f, 0}, 20, true},
      {"behind a thin wall", "," + BoxObject("wall", {0, 1.5f, 2.5f}, {4, 3, 0.1f}), {0, 0.9f, 0}, 20, false},
      // The head would see over it; the ray starts at the enemy's feet.
      {"behind a low wall",
       "," + BoxObject("wall", {0, 0.3f, 2.5f}, {4, 0.6f, 0.1f}),
       {0, 0.9f, 0},
       20,
       false},
      {"behind glass on the ignore-ray layer",
       "," + BoxObject("wall", {0, 1.5f, 2.5f}, {4, 3, 0.1f}, 2),
       {0, 0.9f, 0},
       20,
       true},
      {"farther than seeDistance", "", {0, 0.9f, 0}, 4.5f, false},
      {"outside the cone", "", {0, 0.9f, 9}, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyLevel level;
    level.extraObjects = c.objects;
    level.playerPos = c.player;
    level.playerLocked = true;
    level.enemy["seeDistance"] = std::to_string(c.seeDistance);
    Load(level);
    Step();
    EXPECT_EQ(enemy().seePlayer, c.seen);
    EXPECT_EQ(enemy().chasePlayer, c.seen);
  }
}

// The first sighting of a level runs firstSightEvent (here: a sting's
// source plays); losing and finding the player again, or a respawn, does
// not run it again; loading the level again arms it anew.
TEST_F(SensesTest, TheFirstSightingOfALevelRunsFirstSightEventOnce) {
  EnemyLevel level;
  level.playerLocked = true;
  level.playerPos = {0, 0.9f, 10};  // behind the enemy: not seen
  level.enemy["firstSightEvent"] = R"([{"object": "sting", "component": "AudioSource", "method": "Play"}])";
  level.extraObjects =
      R"(,{"id": "sting", "components": [{"type": "AudioSource", "clip": "sting", "playOnAwake": false}]})";
  Load(level);
  auto seeAndLose = [&](const char* when, int stingsAfter) {
    SCOPED_TRACE(when);
    PlacePlayer({0, 0.9f, 10});
    Step(2);
    EXPECT_FALSE(enemy().seePlayer);
    PlacePlayer({0, 0.9f, 0});
    Step();
    EXPECT_TRUE(enemy().seePlayer);
    Step(30);  // seen for half a second
    EXPECT_EQ(Sounds("sting"), stingsAfter);
  };
  Step(5);
  EXPECT_EQ(Sounds("sting"), 0) << "not before it sees the player";
  seeAndLose("first sighting", 1);
  seeAndLose("seen again", 1);
  enemy().RestartEnemyStats();
  seeAndLose("after a respawn", 1);

  engine().Load(level.Json());  // the level again, in the same engine
  Step(5);
  EXPECT_EQ(Sounds("sting"), 1);
  seeAndLose("first sighting of the new load", 2);
  seeAndLose("seen again in the new load", 2);
}

// The enemy faces away (+Z) from a player behind it on the -Z side, so the
// player is never seen and only hearing can set a target.
TEST_F(SensesTest, HearingRangeHalvesWhenCrouchedAndNeedsMovementAndARay) {
  struct Case {
    const char* name;
    float distance;  // from the enemy's origin to the player's centre
    bool crouch, moving, wall;
    bool heard;
  };
  const Case cases[] = {
      {"standing, moving, inside the range", 7.9f, false, true, false, true},
      {"standing, moving, past the range", 8.1f, false, true, false, false},
      {"crouched, moving, inside half the range", 3.9f, true, true, false, true},
      {"crouched, moving, past half the range", 4.1f, true, true, false, false},
      {"standing still, close", 3.0f, false, false, false, false},
      {"moving behind a thin wall", 5.0f, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyLevel level;
    level.enemyYaw = 0;
    level.playerLocked = true;
    float dz = std::sqrt(c.distance * c.distance - 0.9f * 0.9f);
    level.playerPos = {0, 0.9f, 5 - dz};
    if (c.wall) level.extraObjects = "," + BoxObject("wall", {0, 1.5f, 5 - dz / 2}, {4, 3, 0.1f});
    Load(level);
    player().crouch = c.crouch;
    player().playerMoving = c.moving;
    Step();
    Enemy& e = enemy();
    EXPECT_FALSE(e.seePlayer);
    if (c.heard) {
      // The heard spot is the player's position put onto the floor's mesh.
      EXPECT_NEAR(e.targetPosition.x, 0, 0.05f);
      EXPECT_NEAR(e.targetPosition.z, 5 - dz, 0.05f);
      EXPECT_NEAR(e.targetPosition.y, 0, 0.15f);
    } else {
      EXPECT_EQ(e.targetPosition, Vec3::Zero());
    }
    EXPECT_EQ(e.searchState, 0);
  }
}

}  // namespace
}  // namespace creak::testing
