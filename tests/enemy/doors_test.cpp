// The door probe: a short ray from the head opens closed doors ahead.

#include <gtest/gtest.h>

#include <mutex>

#include "enemy/door_side.h"
#include "platform/core/type_registry.h"
#include "scenarios/enemy_fixture.h"

namespace creak::testing {
namespace {

// A door's side that records what the probe asks of it.
class StandInDoorSide : public platform::Component, public DoorSide {
 public:
  // 0 is closed; the cases use 1 and 2 for open towards A and B.
  int state = 0;
  bool locked = false;
  int unlocks = 0;
  int uses = 0;
  std::vector<std::string> calls;

  int DoorState() const override { return state; }
  bool DoorLocked() const override { return locked; }
  void UnlockDoor() override {
    ++unlocks;
    calls.push_back("unlock");
    locked = false;
  }
  // A locked door only records the use and keeps its state, so the probe has to unlock it first
  // for the state to reach 1. Using an open door closes it again.
  void InteractWithDoor() override {
    ++uses;
    calls.push_back("use");
    if (!locked) state = state == 0 ? 1 : 0;
  }
};

class DoorsTest : public EnemyTest {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    static std::once_flag once;
    // The registry is global to the process and SetUp runs before each test, so the type is added
    // once only.
    std::call_once(once, [] {
      platform::TypeRegistry::Global()
          .Add<StandInDoorSide>("StandInDoorSide")
          .Field("state", &StandInDoorSide::state)
          .Field("locked", &StandInDoorSide::locked);
    });
  }
};

constexpr int kDoorLayer = 9;

TEST_F(DoorsTest, ClosedDoorAheadIsUnlockedIfNeededAndOpenedInOneFrame) {
  struct Case {
    const char* name;
    int state;
    bool locked;
    // At 4.4 the near face is at 4.45, 0.55 m from the head; at 3.8 it is at 3.85, 1.15 m away and
    // out of the ray's reach.
    float z;  // of the side's 0.1 m slab; the head is at z = 5 facing -Z
    int layer;
    // The door side then sits on the child and the rigid body on its parent, so the probe has to
    // find the side from the collider it hit, not from the body.
    bool underABody;  // the side collider is a child of a door with a rigid body
    int catchStage;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> unlockAndUse{"unlock", "use"};
  const std::vector<std::string> use{"use"};
  const std::vector<std::string> none;
  const Case cases[] = {
      {"closed and locked", 0, true, 4.4f, kDoorLayer, false, 0, unlockAndUse},
      {"closed", 0, false, 4.4f, kDoorLayer, false, 0, use},
      {"open towards A", 1, false, 4.4f, kDoorLayer, false, 0, none},
      {"open towards B", 2, true, 4.4f, kDoorLayer, false, 0, none},
      {"more than a metre ahead", 0, true, 3.8f, kDoorLayer, false, 0, none},
      {"not on the doors' layers", 0, true, 4.4f, 0, false, 0, none},
      {"under the door's rigid body", 0, true, 4.4f, kDoorLayer, true, 0, unlockAndUse},
      {"during a catch", 0, false, 4.4f, kDoorLayer, false, 2, use},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyLevel level;
    level.playerLocked = true;
    level.playerPos = {0, 0.9f, 15};  // behind the enemy
    level.enemy["doorsLayer"] = "[" + std::to_string(kDoorLayer) + "]";
    // The slab is 3 m high and centred at 1.5, so it stands on the floor. Under a parent its own z
    // is 0 and the door's position carries c.z.
    std::string side = R"({"id":"side","layer":)" + std::to_string(c.layer) +
                       (c.underABody ? R"(,"parent":"door","position":[0,1.5,0])"
                                     : R"(,"position":[0,1.5,)" + std::to_string(c.z) + "]") +
                       R"(,"components":[{"type":"BoxCollider","size":[1.2,3,0.1]},)"
                       R"({"type":"StandInDoorSide","state":)" +
                       std::to_string(c.state) + R"(,"locked":)" + (c.locked ? "true" : "false") + "}]}";
    if (c.underABody)
      level.extraObjects = R"(,{"id":"door","position":[0,0,)" + std::to_string(c.z) +
                           R"(],"components":[{"type":"Rigidbody","isKinematic":true}]})";
    level.extraObjects += "," + side;
    Load(level);
    // Set after loading and before the first frame, so that the single Step below already probes
    // in this stage.
    enemy().catchStage = c.catchStage;
    Step();
    StandInDoorSide& door = *Object("side").GetComponent<StandInDoorSide>();
    // Compares the order too: the unlock has to come before the use.
    EXPECT_EQ(door.calls, c.calls);
    if (!c.calls.empty()) {
      EXPECT_FALSE(door.locked);
      EXPECT_EQ(door.state, 1);
      // Open now: left alone from here on.
      Step(10);
      // A second use would close the door again, so the count must not grow over these ten frames.
      EXPECT_EQ(door.calls.size(), c.calls.size());
    }
  }
}

}  // namespace
}  // namespace creak::testing
