// Doors: which way a door swings from which side, the rattle of a locked
// or lock-held door, unlocking, and putting a restored door back.

#include "world/door.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manger.h"
#include "platform/anim/animation.h"
#include "platform/physics/rigidbody.h"
#include "scenarios/engine/ads_fixture.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

// A door with half-second clips and a side object for each side.
// `components` goes before the door's own (a rigid body, say).
std::string DoorScene(const std::string& doorExtra = "", const std::string& components = "") {
  // Both arguments are spliced into the JSON as raw text. `components` lands before the Animation
  // entry, so it must end with a comma. `doorExtra` follows the last field of the Door entry, so
  // it must start with one, as in `, "locked": true`.
  return R"({"scene": "Doors", "objects": [
    {"id": "door", "position": [1, 0, 2], "components": [)" +
         components + R"(
      {"type": "Animation", "clips": [
        {"name": "OpenA", "length": 0.5}, {"name": "OpenB", "length": 0.5},
        {"name": "CloseA", "length": 0.5}, {"name": "CloseB", "length": 0.5},
        {"name": "Rattle", "length": 0.5}]},
      {"type": "Door", "animationDoor": {"object": "door", "component": "Animation"},
       "openNameA": "OpenA", "openNameB": "OpenB", "closeNameA": "CloseA", "closeNameB": "CloseB",
       "tryOpenName": "Rattle", "keyID": 3,
       "openSound": "door_open", "closeSound": "door_close",
       "tryOpenSound": "door_locked", "unlockSound": "door_unlock")" +
         doorExtra + R"(}]},
    {"id": "side_a", "parent": "door", "components": [
      {"type": "DoorSiders", "doorSideID": 0, "genDoor": {"object": "door"}}]},
    {"id": "side_b", "parent": "door", "components": [
      {"type": "DoorSiders", "doorSideID": 7, "genDoor": {"object": "door"}}]}]})";
}

class DoorTest : public ::testing::Test {
 protected:
  void Load(const std::string& doorExtra = "", const std::string& components = "") {
    t.Load(DoorScene(doorExtra, components));
    // One frame runs before a test touches the door.
    t.Step();
  }
  Door& door() { return *t.Object("door").GetComponent<Door>(); }
  DoorSiders& side(const char* id) { return *t.Object(id).GetComponent<DoorSiders>(); }
  std::string Playing() { return t.Object("door").GetComponent<platform::Animation>()->playingClip(); }
  /// Uses the door from `sideId`; returns the sounds it played.
  std::vector<std::string> Use(const char* sideId) {
    // The recorder lives only for this call, so the returned list holds the sounds of this one use
    // and an ignored use gives an empty list.
    ReportRecorder r;
    side(sideId).InteractWithDoor();
    std::vector<std::string> sounds;
    for (auto& s : r.Of("sound")) sounds.push_back(s.AsString());
    return sounds;
  }
  // 40 frames at 1/60 s are about 0.67 s, enough to outlast any of the half-second clips. Call it
  // between two uses, because a door whose clip still plays ignores the second.
  void Settle() { t.Step(40); }

  TestEngine t;
};

using Sounds = std::vector<std::string>;

// The side used to open fixes the state, 1 from side A and 2 from side B, and the closing clip
// follows that state, not the side used to close. Opened from B and closed from A, the door goes
// to 2, then plays CloseB and returns to 0.
TEST_F(DoorTest, OpensTowardsTheSideUsedAndClosesWithTheMatchingClip) {
  struct Case {
    const char* name;
    const char* openFrom;
    int openState;
    const char* openClip;
    const char* closeFrom;
    const char* closeClip;
  };
  const Case cases[] = {
      {"side A, closed from A", "side_a", 1, "OpenA", "side_a", "CloseA"},
      {"side A, closed from B", "side_a", 1, "OpenA", "side_b", "CloseA"},
      {"side B (any non-zero id), closed from A", "side_b", 2, "OpenB", "side_a", "CloseB"},
      {"side B, closed from B", "side_b", 2, "OpenB", "side_b", "CloseB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so that no state or running clip carries over from the one
    // before.
    Load();
    EXPECT_EQ(door().state, 0);
    EXPECT_EQ(Use(c.openFrom), Sounds{"door_open"});
    EXPECT_EQ(door().state, c.openState);
    EXPECT_EQ(Playing(), c.openClip);
    Settle();
    EXPECT_EQ(Use(c.closeFrom), Sounds{"door_close"});
    EXPECT_EQ(door().state, 0);
    EXPECT_EQ(Playing(), c.closeClip);
  }
}

TEST_F(DoorTest, ASwingingDoorIgnoresUseUntilItsClipEnds) {
  Load();
  Use("side_b");
  t.Step(10);  // a sixth of a second into the half-second swing
  EXPECT_EQ(Use("side_a"), Sounds{});
  // The state is already 2 in mid-swing: it changes when the door is used, not when the clip ends.
  EXPECT_EQ(door().state, 2);
  EXPECT_EQ(Playing(), "OpenB");
  Settle();
  EXPECT_EQ(Use("side_a"), Sounds{"door_close"});
  // The rattle blocks too: a door locked during it stays silent until it ends.
  Settle();
  // The closing clip must be over by now. If it still ran, the next use would be swallowed by it
  // and the last check would pass without any rattle.
  door().locked = true;
  Use("side_a");
  EXPECT_EQ(Use("side_a"), Sounds{});
}

// Any non-zero locksCount holds the door, so -1 rattles just as 1 does, and either side gives the
// same answer.
TEST_F(DoorTest, LockedOrLockHeldDoorOnlyRattles) {
  struct Case {
    const char* name;
    const char* extra;
  };
  const Case cases[] = {
      {"locked", R"(, "locked": true)"},
      {"held by a lock", R"(, "locksCount": 1)"},
      {"count gone below zero", R"(, "locksCount": -1)"},
      {"locked and held", R"(, "locked": true, "locksCount": 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.extra);
    for (const char* s : {"side_a", "side_b"}) {
      EXPECT_EQ(Use(s), Sounds{"door_locked"});
      EXPECT_EQ(Playing(), "Rattle");
      EXPECT_EQ(door().state, 0);
      // Without this wait the rattle from side_a would swallow the use from side_b.
      Settle();
    }
  }
}

TEST_F(DoorTest, UnlockingLeavesTheDoorClosedUntilTheNextUse) {
  Load(R"(, "locked": true)");
  ReportRecorder r;
  side("side_b").UnlockDoor();
  auto sounds = r.Of("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].AsString(), "door_unlock");
  // The sound is the first report of any kind, and it carries the position DoorScene gives the
  // door, (1, 0, 2).
  EXPECT_EQ(r.all()[0].Find("at")->ToJson(), "[1.0,0.0,2.0]");
  EXPECT_FALSE(door().locked);
  EXPECT_EQ(door().state, 0);
  EXPECT_EQ(Playing(), "");
  // No wait is needed here, since unlocking started no clip that could block the use.
  EXPECT_EQ(Use("side_b"), Sounds{"door_open"});
  EXPECT_EQ(door().state, 2);
}

TEST_F(DoorTest, SidesReportTheirDoorToTheEnemy) {
  Load(R"(, "locked": true)");
  // The state and the lock belong to the door, not to the side. A change made through side_b is
  // therefore seen through side_a.
  const DoorSide& s = side("side_a");
  EXPECT_EQ(s.DoorState(), 0);
  EXPECT_TRUE(s.DoorLocked());
  side("side_a").UnlockDoor();
  EXPECT_FALSE(s.DoorLocked());
  side("side_b").InteractWithDoor();
  EXPECT_EQ(s.DoorState(), 2);
  // A side without a door answers "no door" and does nothing.
  DoorSiders loose;
  // -1 stands apart from the real states 0, 1 and 2. The two calls below have nothing to check;
  // they only have to return without a crash.
  EXPECT_EQ(loose.DoorState(), -1);
  EXPECT_FALSE(loose.DoorLocked());
  loose.InteractWithDoor();
  loose.UnlockDoor();
}

TEST_F(DoorTest, TheDoorsBodyGoesToPhysicsOnlyOnceNoLockHoldsIt) {
  const char* body = R"({"type": "Rigidbody", "isKinematic": true, "useGravity": false},)";
  Load(R"(, "locksCount": 2)", body);
  auto* rb = t.Object("door").GetComponent<platform::Rigidbody>();
  door().locksCount = 1;
  // Changing locksCount does nothing to the body by itself; UpdateState applies it. At 1 the body
  // stays kinematic, at 0 it is released.
  door().UpdateState();
  EXPECT_TRUE(rb->isKinematic);
  door().locksCount = 0;
  door().UpdateState();
  EXPECT_FALSE(rb->isKinematic);
  // Without a body there is nothing to free.
  Load(R"(, "locksCount": 0)");
  door().UpdateState();
}

TEST_F(DoorTest, RestoredDoorIsPutBackSilently) {
  struct Case {
    int state;
    const char* clip;
  };
  for (const Case c : {Case{0, ""}, Case{1, "OpenA"}, Case{2, "OpenB"}}) {
    SCOPED_TRACE(c.state);
    Load(R"(, "locksCount": 0)", R"({"type": "Rigidbody", "isKinematic": true, "useGravity": false},)");
    ReportRecorder r;
    // The state is written straight into the field and LoadState then brings the door in line with
    // it: no clip for 0, the matching opening clip for 1 or 2. The recorder starts after Load, so
    // it hears only the restore.
    door().state = c.state;
    door().LoadState();
    EXPECT_EQ(Playing(), c.clip);
    EXPECT_TRUE(r.Of("sound").empty());
    EXPECT_FALSE(t.Object("door").GetComponent<platform::Rigidbody>()->isKinematic);
    Settle();
    EXPECT_EQ(door().state, c.state);
  }
  // A restored door still held by a lock keeps its body; one without its
  // clip player is tolerated.
  Load(R"(, "locksCount": 1)", R"({"type": "Rigidbody", "isKinematic": true, "useGravity": false},)");
  // With the clip player reference cleared, LoadState has no clip to play but must still respect
  // the lock count, so the body stays kinematic even though the state is 2.
  door().animationDoor.Reset();
  door().state = 2;
  door().LoadState();
  EXPECT_TRUE(t.Object("door").GetComponent<platform::Rigidbody>()->isKinematic);
}

TEST(DoorSceneTest, DoorWithoutClipsOrSideWithoutDoorIsRefused) {
  TestEngine t;
  platform::Status s = t->scenes().LoadFromText(
      R"({"scene": "Bad", "objects": [{"id": "d", "components": [{"type": "Door"}]}]})", "bad.json");
  EXPECT_FALSE(s.ok());
  // The message has to name the missing reference, so that whoever wrote the scene can find it.
  EXPECT_NE(s.message().find("animationDoor"), std::string::npos) << s.message();
  s = t->scenes().LoadFromText(
      R"({"scene": "Bad", "objects": [{"id": "s", "components": [{"type": "DoorSiders"}]}]})", "bad.json");
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("genDoor"), std::string::npos) << s.message();
}

TEST(DoorAdsTest, EveryUnlockAsksForAnInterstitial) {
  AdsTestEngine t;
  AdEventRecorder ads(t.engine());
  t->CreateObject("AdsManger").AddComponent<AdsManger>();
  t.Run(1.0f);  // the services start, the start scene goes on to "Main"
  t.Step(4);
  t.Load(DoorScene(R"(, "locked": true)"));
  t.Step();
  // Drops whatever was recorded during startup and loading, so the counts below cover the unlocks
  // alone.
  ads.Clear();
  Door& door = *t.Object("door").GetComponent<Door>();
  door.UnlockDoor();
  EXPECT_EQ(ads.Count("show", kUnitA), 1);
  EXPECT_FALSE(door.locked);
  t.Step(10);
  door.UnlockDoor();  // each call asks again; the ad manager decides what it can show
  // The total since Clear, one for each call, although the door was already unlocked at the
  // second.
  EXPECT_EQ(ads.Count("show"), 2);
}

}  // namespace
}  // namespace creak::testing
