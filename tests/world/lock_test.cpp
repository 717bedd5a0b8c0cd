// Locks: opening lowers the door's count once, a restored open lock lets
// go silently, and a scene that leaves out what the probe needs is refused.

#include "world/lock.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animation.h"
#include "platform/physics/rigidbody.h"
#include "scenarios/engine/test_engine.h"
#include "world/door.h"

namespace creak::testing {
namespace {

// The door starts with locksCount 2, so one unlock leaves 1 and a wrongly repeated one would show
// as 0. The padlock is kinematic and so hangs at height 1.5 until it is released. Its Lock names
// no animation component, which the first test relies on.
constexpr const char* kLockScene = R"({"scene": "Locks", "objects": [
  {"id": "door", "components": [
    {"type": "Animation", "clips": [{"name": "Rattle", "length": 0.3}]},
    {"type": "Door", "animationDoor": {"object": "door", "component": "Animation"}, "locksCount": 2}]},
  {"id": "padlock", "position": [0, 1.5, 0.2], "components": [
    {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.1, 0.1, 0.1]},
    {"type": "Animation", "clips": [{"name": "Snap", "length": 0.3}]},
    {"type": "Lock", "door": {"object": "door"}, "needItem": 2, "unlockAnim": "Snap",
     "unlockSound": "lock_open"}]}]})";

class LockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Load(kLockScene);
    t.Step();
  }
  // Looked up afresh on each call, because a test may load the scene again and a kept reference
  // would then belong to the earlier load.
  Lock& lock() { return *t.Object("padlock").GetComponent<Lock>(); }
  Door& door() { return *t.Object("door").GetComponent<Door>(); }
  bool Kinematic() { return t.Object("padlock").GetComponent<platform::Rigidbody>()->isKinematic; }
  std::string Playing() { return t.Object("padlock").GetComponent<platform::Animation>()->playingClip(); }
  TestEngine t;
};

TEST_F(LockTest, OpensOnceWithSoundClipAndFall) {
  // The scene leaves lockAnimation out, so this shows it was filled with the Animation on the
  // padlock's own object.
  ASSERT_EQ(lock().lockAnimation.Get(), t.Object("padlock").GetComponent<platform::Animation>());
  ReportRecorder r;
  lock().UnlockLock();
  EXPECT_TRUE(lock().isOpen);
  EXPECT_FALSE(Kinematic());
  EXPECT_EQ(Playing(), "Snap");
  EXPECT_EQ(door().locksCount, 1);
  // ASSERT rather than EXPECT, since the next line indexes the reports and must not run on an
  // empty list.
  ASSERT_EQ(r.Of("sound").size(), 1u);
  EXPECT_EQ(r.all()[0].Find("at")->ToJson(), "[0.0,1.5,0.2]");
  // Called again (by name, say), it must not count for a second lock.
  lock().UnlockLock();
  EXPECT_EQ(door().locksCount, 1);
  EXPECT_EQ(r.Of("sound").size(), 1u);
  // Height is taken after the release but before any step, so the drop measured below is physics
  // alone.
  float y0 = t.Object("padlock").transform().position().y;
  t.Step(30);
  EXPECT_LT(t.Object("padlock").transform().position().y, y0 - 0.1f) << "the released lock did not fall";
}

TEST_F(LockTest, RestoredOpenLockLetsGoSilentlyAndLeavesTheDoorAlone) {
  struct Case {
    bool isOpen;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.isOpen);
    // Reloads the scene for each case; otherwise the open case would leave the closed one a
    // released padlock with Snap already playing.
    SetUp();
    door().locksCount = 1;  // as the door restores it
    lock().isOpen = c.isOpen;
    ReportRecorder r;
    lock().LoadState();
    EXPECT_TRUE(r.Of("sound").empty());
    // Still 1: the restored count already allows for this lock, so lowering it again in LoadState
    // would give 0.
    EXPECT_EQ(door().locksCount, 1);
    EXPECT_EQ(Kinematic(), !c.isOpen);
    EXPECT_EQ(Playing(), c.isOpen ? "Snap" : "");
  }
}

TEST(WorldSceneTest, ProbeWithoutInventoryOrButtonAndPuzzleWithoutGapAreRefused) {
  struct Case {
    const char* component;
    const char* field;
  };
  // Each component text omits one required field, and the second member is the name the refusal
  // has to mention.
  const Case cases[] = {
      {R"({"type": "Interact", "interactButton": {"object": "img"}})", "inventory"},
      {R"({"type": "Interact", "inventory": {"object": "inv"}})", "interactButton"},
      {R"({"type": "Puzzle"})", "emptyPuzzle"},
      {R"({"type": "PuzzleBlock"})", "puzzle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TestEngine t;
    // Loads through the scene manager directly to get the Status back. The inv and img objects
    // exist so that the references given do resolve, leaving the omitted field as the reason to
    // refuse.
    platform::Status s = t->scenes().LoadFromText(std::string(R"({"scene": "Bad", "objects": [
          {"id": "inv", "components": [{"type": "Inventory"}]},
          {"id": "img", "components": [{"type": "Image"}]},
          {"id": "x", "components": [)") + c.component +
                                                      "]}]}",
                                                  "bad.json");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find(c.field), std::string::npos) << s.message();
  }
}

}  // namespace
}  // namespace creak::testing
