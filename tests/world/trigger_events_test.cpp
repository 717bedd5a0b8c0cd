// Trigger volumes fire once for the player and remember it across a
// restore; delayed self-destruction counts scaled game time.

#include "world/trigger_events.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "world/destroy_delay.h"
#include "world/world_fixture.h"

namespace creak::testing {
namespace {

using platform::Vec3;

// A trigger box at the origin and three small bodies parked away from it.
constexpr const char* kTriggerScene = R"({"scene": "Triggers", "objects": [
  {"id": "counter", "components": [{"type": "CallCounter"}]},
  {"id": "saved", "components": [{"type": "CallCounter"}]},
  {"id": "volume", "components": [
    {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
    {"type": "TriggerEvents",
     "interactEvent": [{"object": "counter", "component": "CallCounter", "method": "Hit"}],
     "OnSaveEvent": [{"object": "saved", "component": "CallCounter", "method": "Hit"}]}]},
  {"id": "player", "tag": "Player", "position": [10, 0, 0], "components": [
    {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.3}]},
  {"id": "lower", "tag": "player", "position": [20, 0, 0], "components": [
    {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.3}]},
  {"id": "enemy", "tag": "Enemy", "position": [30, 0, 0], "components": [
    {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.3}]}]})";

class TriggerEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Load, because the scene names CallCounter as a component type. Repeated
    // calls do nothing, so SetUp can run again inside a test.
    CallCounter::Register();
    t.Load(kTriggerScene);
    t.Step();
  }
  // Places the body directly, with no sweep between the two points, then steps three times so that
  // physics can report the overlap.
  void MoveTo(const char* id, Vec3 p) {
    t.Object(id).transform().SetPosition(p);
    t.Step(3);
  }
  int Calls(const char* id) { return t.Object(id).GetComponent<CallCounter>()->calls; }
  TriggerEvents& volume() { return *t.Object("volume").GetComponent<TriggerEvents>(); }

  TestEngine t;
};

TEST_F(TriggerEventsTest, OnlyThePlayerFiresItAndOnlyTheFirstTime) {
  // The enemy and the lower-case "player" both stay inside the volume, so the single call counted
  // later comes from the real player's entry.
  MoveTo("enemy", {0, 0, 0});
  MoveTo("lower", {0, 0.5f, 0});  // tags compare case-sensitively
  EXPECT_EQ(Calls("counter"), 0);
  EXPECT_FALSE(volume().activated);

  MoveTo("player", {0, 0, 0});
  EXPECT_EQ(Calls("counter"), 1);
  EXPECT_TRUE(volume().activated);
  // Leaving first makes the next move a new entry; the count stays at 1 because the volume is
  // already activated.
  MoveTo("player", {10, 0, 0});
  MoveTo("player", {0, 0, 0});
  EXPECT_EQ(Calls("counter"), 1);
  EXPECT_EQ(Calls("saved"), 0);
}

TEST_F(TriggerEventsTest, RestoredStateDecidesWhatLoadingAndEnteringDo) {
  struct Case {
    bool restored;
    int savedCallsAtLoad;
    int callsOnEntry;
  };
  // With activated restored as true, LoadState fires the OnSaveEvent list once and entry adds
  // nothing; with false, loading is silent and entry fires interactEvent once.
  for (const Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
    SCOPED_TRACE(c.restored);
    // A fresh load puts both counters back to 0 and the player back at x = 10, outside the volume.
    SetUp();
    // Set before LoadState, which decides from this flag whether to fire.
    volume().activated = c.restored;
    volume().LoadState();
    EXPECT_EQ(Calls("saved"), c.savedCallsAtLoad);
    EXPECT_EQ(Calls("counter"), 0);
    MoveTo("player", {0, 0, 0});
    EXPECT_EQ(Calls("counter"), c.callsOnEntry);
    EXPECT_EQ(Calls("saved"), c.savedCallsAtLoad);
    // Holds in both cases: the flag was either restored as true or set by the entry.
    EXPECT_TRUE(volume().activated);
  }
}

TEST(DestroyDelayTest, RemovesItsObjectAfterTheDelayOfScaledTime) {
  CallCounter::Register();
  TestEngine t;
  t.Load(R"({"scene": "Delays", "objects": [
    {"id": "now", "components": [{"type": "DestroyDelay", "destroyDelay": 0}]},
    {"id": "later", "components": [{"type": "DestroyDelay", "destroyDelay": 1}]},
    {"id": "child", "parent": "later"}]})");
  t.Step();  // the level starts
  // Even a delay of 0 leaves the object in place through the first step; it is gone after the
  // second.
  EXPECT_NE(t->FindById("now"), nullptr);
  t.Step();
  EXPECT_EQ(t->FindById("now"), nullptr);

  t->time().timeScale = 0;  // paused: the delay stands still
  // Two seconds is twice the delay, so a countdown on unscaled time would have removed the object
  // here.
  t.Run(2.0f);
  EXPECT_NE(t->FindById("later"), nullptr);
  t->time().timeScale = 1;
  // 0.9 s stays short of the 1 s delay and the next 0.2 s passes it at about 1.1, which leaves
  // room for the few steps already run.
  t.Run(0.9f);
  EXPECT_NE(t->FindById("later"), nullptr);
  t.Run(0.2f);
  EXPECT_EQ(t->FindById("later"), nullptr);
  // The child has no DestroyDelay of its own; it goes because its parent does.
  EXPECT_EQ(t->FindById("child"), nullptr);
}

}  // namespace
}  // namespace creak::testing
