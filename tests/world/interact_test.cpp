// The interaction probe: what it finds in front of the camera, the interact
// button, and what a press does to events, items, locks and doors.

#include "world/interact.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "inventory/inventory.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "scenarios/greybox_level.h"
#include "scenarios/session_test_util.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/world_fixture.h"

namespace creak::testing {
namespace {

using platform::InputEvent;

// No promptText is bound here, so these tests also run the probe without a prompt label; what they
// watch is the button.
constexpr const char* kProbe = R"({"id": "probe", "parent": "player_camera", "components": [
  {"type": "Interact", "rayDistance": 2, "interactLayers": [8], "interactTag": "Interact",
   "inventory": {"object": "player"}, "interactButton": {"object": "btn_interact"}}]})";
constexpr const char* kButton = R"({"id": "btn_interact", "parent": "controls_panel", "components": [
  {"type": "RectTransform"}, {"type": "Image"}]})";
constexpr const char* kCounter = R"({"id": "counter", "components": [{"type": "CallCounter"}]})";
// Things to put in the hand: the key (item 1) and the hammer (item 2), far off.
constexpr const char* kHeld = R"({"id": "key", "position": [20, 1, 0], "components": [
  {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}]})";
// Both held objects stand 20 m or more away, out of the ray, and get into the hand through Hold().
// Kinematic bodies keep them from falling.
constexpr const char* kHeld2 = R"({"id": "hammer", "position": [22, 1, 0], "components": [
  {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}]})";

// An object straight ahead of the camera (at eye height, `z` metres on).
std::string Ahead(const std::string& id, float z, const std::string& components, const char* tag = "Interact",
                  int layer = 8) {
  // Tag and layer are parameters so that a case can spoil one condition and leave the others
  // right. Nothing is added to `components`: the caller supplies the collider, mostly kBox.
  return R"({"id": ")" + id + R"(", "tag": ")" + tag + R"(", "layer": )" + std::to_string(layer) +
         R"(, "position": [0, 1.61, )" + std::to_string(z) + R"(], "components": [)" + components + "]}";
}
// 0.1 m deep, so at z 1.5 the near face is 1.45 m away, within the 2 m ray, and at z 2.5 it is
// 2.45 m away, beyond it.
constexpr const char* kBox = R"({"type": "BoxCollider", "size": [0.4, 0.4, 0.1]})";
constexpr const char* kEvent = R"({"type": "InteractCallEvent", "interactEvent": [
  {"object": "counter", "component": "CallCounter", "method": "Hit"}]})";

// A test adds its objects to `level` first and then calls Play(), which loads it; what is added
// after that is not in the running scene. SetUp() has already laid the base level, so Reset() is
// needed just where one test loads several times.
class InteractTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Has to come before the first load, since kCounter names this component type.
    CallCounter::Register();
    Reset();
  }
  /// The base level again, for the next case of a table.
  void Reset() {
    // Replaces the whole scene, so objects of the previous case are gone and their ids can be used
    // again.
    level = LevelScene();
    for (const char* o : {kProbe, kButton, kCounter, kHeld, kHeld2}) level.Add(o);
  }
  void Play() {
    Load();
    // One frame, so that the probe has looked ahead before the first check or press.
    t.Step();
  }
  /// One frame with a press of "Interact"; returns the sounds of that frame.
  std::vector<std::string> Press() {
    // Made anew for each press, before the frame runs, so the list holds the sounds of this frame
    // and none from earlier ones.
    ReportRecorder r(t);
    Queue(InputEvent::Kind::Press, "Interact");
    t.Step();
    std::vector<std::string> sounds;
    // Names that begin with "footstep" are dropped: rfind with position 0 returns 0 for
    // "footstep_1" and not for "lock_open". This lets tests compare the whole list, and an empty
    // list means that the press made no sound.
    for (auto& s : r.Of("sound"))
      if (s.AsString().rfind("footstep", 0) != 0) sounds.push_back(s.AsString());
    return sounds;
  }
  bool ButtonShown() { return t.Object("btn_interact").GetComponent<platform::Image>()->enabled(); }
  int Calls() { return t.Object("counter").GetComponent<CallCounter>()->calls; }
  Inventory& inventory() { return *t.Object("player").GetComponent<Inventory>(); }
  // Puts the item straight into the hand, without ray or press, also when another item is held.
  // The assertion ends this helper, not the calling test, though the test is still marked as
  // failed.
  void Hold(const char* id, int itemID) {
    inventory().AddItem(itemID, t.Object(id));
    ASSERT_EQ(inventory().CurrentItemID, itemID);
  }
  // Yaw in degrees about the vertical axis, set on the player; the camera and its probe turn
  // along. 0 faces the objects made by Ahead(), 90 looks away from them.
  void Turn(float yaw) { t.Object("player").transform().SetEulerAngles({0, yaw, 0}); }
};

using Sounds = std::vector<std::string>;

TEST_F(InteractTest, ButtonShowsOnlyWhileAnInteractableIsInReach) {
  const std::string usable = std::string(kBox) + "," + kEvent;
  struct Case {
    const char* name;
    std::vector<std::string> objects;  // what stands ahead
    bool shown;
  };
  // Each row after the second breaks one condition. In the last one the decoy at 1.0 m is on the
  // probe's layer but has another tag: the nearest hit decides, so the good object behind it is
  // not found.
  const std::vector<Case> cases = {
      {"nothing", {}, false},
      {"an interactable", {Ahead("thing", 1.5f, usable)}, true},
      {"beyond the ray", {Ahead("thing", 2.5f, usable)}, false},
      {"on another layer", {Ahead("thing", 1.5f, usable, "Interact", 0)}, false},
      {"tag in another case", {Ahead("thing", 1.5f, usable, "interact")}, false},
      {"a differently tagged object in front of it",
       {Ahead("thing", 1.5f, usable), Ahead("decoy", 1.0f, kBox, "Untagged")},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (const std::string& o : c.objects) level.Add(o);
    Play();
    EXPECT_EQ(ButtonShown(), c.shown);
    Press();
    // The press has to agree with the button: one call where it is shown, none where it is hidden.
    EXPECT_EQ(Calls(), c.shown ? 1 : 0);
    t.Step(5);
    EXPECT_EQ(ButtonShown(), c.shown) << "recomputed every frame";
  }
}

TEST_F(InteractTest, EveryPressEdgeUsesTheObjectAndAPressWithNothingAheadIsLost) {
  level.Add(Ahead("thing", 1.5f, std::string(kBox) + "," + kEvent));
  Play();
  Press();
  // A frame without a new press between the two, so that the second is an edge of its own.
  t.Step();
  Press();
  EXPECT_EQ(Calls(), 2) << "an event fires on every use";
  // Held down, only the frame it went down in is a press.
  Queue(InputEvent::Kind::Hold, "Interact");
  // Ten frames with the button down add one call, from 2 to 3.
  t.Step(10);
  Queue(InputEvent::Kind::Release, "Interact");
  t.Step();
  EXPECT_EQ(Calls(), 3);
  // Pressed while looking away, then turned back: nothing.
  Turn(90);
  t.Step();
  EXPECT_FALSE(ButtonShown());
  // The press falls in a frame with nothing ahead. The count stays at 3 after turning back, so a
  // press is not kept for an object found later.
  Press();
  Turn(0);
  t.Step(3);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Calls(), 3);
}

TEST_F(InteractTest, AnEventOnAnItemFiresInsteadOfThePickUp) {
  level.Add(
      Ahead("thing", 1.5f, std::string(kBox) + "," + kEvent + R"(, {"type": "Rigidbody", "isKinematic": true},
                  {"type": "Item", "itemID": 1, "pickupSound": "pickup"})"));
  Play();
  // The object is both an event and an item. The event wins: no pickup sound, one call, and the
  // hand stays empty, which is item id -1.
  EXPECT_EQ(Press(), Sounds{});
  EXPECT_EQ(Calls(), 1);
  EXPECT_EQ(inventory().CurrentItemID, -1);
}

TEST_F(InteractTest, AnItemIsPickedUpWithItsSoundAndTheButtonGoes) {
  level.Add(Ahead("thing", 1.5f, std::string(kBox) + R"(, {"type": "Rigidbody", "isKinematic": true},
                  {"type": "Item", "itemID": 2, "pickupSound": "pickup"})"));
  Play();
  // A second recorder beside the one in Press(), which returns names only; this one keeps the full
  // reports with the place of each sound.
  ReportRecorder r(t);
  EXPECT_EQ(Press(), Sounds{"pickup"});
  EXPECT_EQ(inventory().CurrentItemID, 2);
  // The hand refers to the very object that lay in the level, not to a copy.
  EXPECT_EQ(inventory().heldItem.Get(), &t.Object("thing"));
  for (auto& rep : r.all())
    if (rep.Find("sound")) {
      // This is the camera's position; the item itself was at z 1.5.
      EXPECT_EQ(rep.Find("at")->ToJson(), "[0.0,1.61,0.0]") << "not at the probe";
    }
  // The probe looks again in the next frame, and with the item in the hand nothing usable is left
  // ahead.
  t.Step();
  EXPECT_FALSE(ButtonShown());
}

// The two rows set the flags opposite ways, so each flag is tried both on and off in two loads.
struct LockCase {
  const char* name;
  bool removeAfterOpen;
  bool playItemAnim;
};

TEST_F(InteractTest, RightItemOpensALockOnceWrongItemOrEmptyHandDoNothing) {
  for (const LockCase c :
       {LockCase{"item used up", true, false}, LockCase{"item kept, hand clip", false, true}}) {
    SCOPED_TRACE(c.name);
    Reset();
    level.Add(Ahead("lock", 1.5f,
                    std::string(kBox) + R"(, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "Lock", "needItem": 2, "unlockSound": "lock_open", "itemAnimation": "Use",
         "removeAfterOpen": )" +
                        (c.removeAfterOpen ? "true" : "false") + R"(, "playItemAnim": )" +
                        (c.playItemAnim ? "true" : "false") + "}"));
    Play();
    Lock& lock = *t.Object("lock").GetComponent<Lock>();
    // The failing tries come first, while the lock is still shut: an empty hand, then item 1 where
    // item 2 is needed. Neither makes a sound nor takes anything from the hand.
    EXPECT_EQ(Press(), Sounds{}) << "empty hand";
    Hold("key", 1);
    EXPECT_EQ(Press(), Sounds{}) << "wrong item";
    EXPECT_FALSE(lock.isOpen);
    EXPECT_EQ(inventory().CurrentItemID, 1);

    Hold("hammer", 2);
    EXPECT_EQ(Press(), Sounds{"lock_open"});
    EXPECT_TRUE(lock.isOpen);
    // Opening frees the body that held the lock in place, so a padlock can drop.
    EXPECT_FALSE(t.Object("lock").GetComponent<platform::Rigidbody>()->isKinematic);
    if (c.removeAfterOpen) {
      EXPECT_EQ(inventory().CurrentItemID, -1);
      EXPECT_EQ(t->FindById("hammer"), nullptr) << "the used item is destroyed";
    } else {
      EXPECT_EQ(inventory().CurrentItemID, 2);
    }
    // Playing() gives an empty text when no clip runs, as for the row without a hand clip.
    EXPECT_EQ(Playing("hand_1"), c.playItemAnim ? "Use" : "");
    // Needs the row that keeps the item: with item 2 still in the hand, silence can only come from
    // the lock being open. The freed body may have moved, so it is set back in front of the ray
    // first.
    if (!c.removeAfterOpen) {
      t.Object("lock").transform().SetPosition({0, 1.61f, 1.5f});
      t.Step();
      EXPECT_EQ(Press(), Sounds{}) << "an open lock ignores further use";
    }
  }
}

TEST_F(InteractTest, KeyUnlocksADoorFromEitherSideWithoutOpeningIt) {
  const char* door = R"({"id": "door", "position": [0, 0, 1.6], "components": [
    {"type": "Animation", "clips": [{"name": "OpenA", "length": 0.3}, {"name": "OpenB", "length": 0.3},
      {"name": "Rattle", "length": 0.3}]},
    {"type": "Door", "animationDoor": {"object": "door", "component": "Animation"}, "locked": true, "keyID": 1,
     "openNameA": "OpenA", "openNameB": "OpenB", "tryOpenName": "Rattle",
     "openSound": "door_open", "tryOpenSound": "door_locked", "unlockSound": "door_unlock"}]})";
  // The side changes which way the door opens, not whether the key fits: side 0 leads to state 1
  // and side 1 to state 2.
  for (int sideID : {0, 1}) {
    SCOPED_TRACE(sideID);
    Reset();
    level.Add(door);
    level.Add(Ahead("side", 1.5f,
                    std::string(kBox) + R"(, {"type": "DoorSiders", "genDoor": {"object": "door"},
        "doorSideID": )" +
                        std::to_string(sideID) + "}"));
    Play();
    Door& d = *t.Object("door").GetComponent<Door>();
    Hold("hammer", 2);
    EXPECT_EQ(Press(), Sounds{"door_locked"}) << "wrong item: the rattle";
    EXPECT_EQ(Playing("door"), "Rattle");
    EXPECT_EQ(inventory().CurrentItemID, 2);
    // Lets the 0.3 s rattle run out before the key is tried.
    t.Step(30);

    Hold("key", 1);
    // The list holds the unlock sound alone, so the same press did not go on to open the door.
    EXPECT_EQ(Press(), Sounds{"door_unlock"});
    EXPECT_FALSE(d.locked);
    EXPECT_EQ(d.state, 0) << "unlocking does not open";
    EXPECT_EQ(inventory().CurrentItemID, -1);
    // The key is looked up one frame after its use, when its removal has been carried out.
    t.Step();
    EXPECT_EQ(t->FindById("key"), nullptr) << "the key is used up";

    // The hand is empty by now; an unlocked door needs no item.
    EXPECT_EQ(Press(), Sounds{"door_open"});
    EXPECT_EQ(d.state, sideID == 0 ? 1 : 2);
  }
}

TEST_F(InteractTest, TheDoorOpensOnlyWhenItsLastLockIsOpen) {
  // The door stands aside, out of the ray, and starts with a count of 2, one for each lock that
  // names it.
  level.Add(R"({"id": "door", "position": [3, 0, 3], "components": [
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "Animation", "clips": [{"name": "OpenA", "length": 0.3}, {"name": "Rattle", "length": 0.3}]},
    {"type": "Door", "animationDoor": {"object": "door", "component": "Animation"}, "locksCount": 2,
     "openNameA": "OpenA", "tryOpenName": "Rattle"}]})");
  // Without a collider the ray cannot find this side, so the test calls InteractWithDoor() itself.
  level.Add(R"({"id": "door_side", "parent": "door", "components": [
    {"type": "DoorSiders", "genDoor": {"object": "door"}}]})");
  for (const char* id : {"lock_1", "lock_2"})
    level.Add(Ahead(id, 1.5f,
                    std::string(kBox) + R"(, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "Lock", "needItem": 2, "door": {"object": "door"}})"));
  level.Add(Ahead("loose_lock", 1.5f, std::string(kBox) + R"(, {"type": "Rigidbody", "isKinematic": true},
      {"type": "Lock", "needItem": 2, "unlockSound": "lock_open"})"));
  Play();
  Door& d = *t.Object("door").GetComponent<Door>();
  auto* body = t.Object("door").GetComponent<platform::Rigidbody>();
  // Only one lock at a time stands in front of the camera.
  t.Object("lock_2").transform().SetPosition({5, 1.61f, 5});
  t.Object("loose_lock").transform().SetPosition({7, 1.61f, 5});
  // Held once for all three locks: none of them sets removeAfterOpen, so the hammer stays in the
  // hand.
  Hold("hammer", 2);
  t.Step();
  Press();
  EXPECT_EQ(d.locksCount, 1);
  // With one lock left (2 - 1 = 1) the door's body is still held and using the side gives the
  // rattle; at 0 the body is freed and the same call opens the door.
  EXPECT_TRUE(body->isKinematic);
  t.Object("door_side").GetComponent<DoorSiders>()->InteractWithDoor();
  EXPECT_EQ(Playing("door"), "Rattle");
  t.Step(30);

  t.Object("lock_1").transform().SetPosition({9, 1.61f, 5});
  t.Object("lock_2").transform().SetPosition({0, 1.61f, 1.5f});
  // The probe has to look again after the locks change places, or the press would meet what it
  // found before.
  t.Step();
  Press();
  EXPECT_EQ(d.locksCount, 0);
  EXPECT_FALSE(body->isKinematic);
  t.Object("door_side").GetComponent<DoorSiders>()->InteractWithDoor();
  EXPECT_EQ(d.state, 1);

  // A lock that holds no door opens all the same and changes no door.
  t.Object("lock_2").transform().SetPosition({9, 1.61f, 7});
  t.Object("loose_lock").transform().SetPosition({0, 1.61f, 1.5f});
  t.Step();
  EXPECT_EQ(Press(), Sounds{"lock_open"});
  EXPECT_TRUE(t.Object("loose_lock").GetComponent<Lock>()->isOpen);
  // The count stays at 0 and does not drop below it, since this lock names no door.
  EXPECT_EQ(d.locksCount, 0);
}

// In Greybox the level's walls stop the probe's ray: the key held still
// behind room A's east wall (x 5.0 to 5.2) is out of reach though within
// the ray's length, the same key in front of the wall is found.
TEST(GreyboxInteractTest, AWallHidesWhatIsBehindIt) {
  struct Case {
    const char* name;
    float keyX;
    bool found;
  };
  // The player stands at x 3.6 facing +x, so the keys are 5.5 - 3.6 = 1.9 m and 4.6 - 3.6 = 1.0 m
  // away. The wall's face at 5.0 lies between the two.
  const Case cases[] = {{"behind the wall", 5.5f, false}, {"in front of the wall", 4.6f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    // Keeps preferences in memory, so that saved ones do not affect the test; done before the
    // level is loaded.
    t.engine().prefs().OpenInMemory();
    ASSERT_TRUE(LoadGreyboxLevel(t.engine()).ok());
    // Otherwise the enemy could reach the player while the start is played through.
    t.Object("enemy").GetComponent<Enemy>()->SetEnabled(false);
    // Plays past the first 3 s, in which the player is locked.
    t.Run(3.1f);
    platform::GameObject& player = t.Object("player");
    player.transform().SetPosition({3.6f, 0.91f, 0});
    player.transform().SetEulerAngles({0, 90, 0});  // facing the wall, 1.4 m off
    platform::GameObject& key = t.Object("key_1");
    // Keeps the key hanging at eye height instead of falling out of the ray during the frames
    // below.
    key.GetComponent<platform::Rigidbody>()->SetKinematic(true);
    // Read after the player has been moved and turned, so that the key lies exactly on the
    // camera's line of sight.
    const platform::Vec3 eye = t.Object("player_camera").transform().position();
    key.transform().SetPosition({c.keyX, eye.y, eye.z});
    t.Step(2);
    // In this level the probe sits on the camera object itself, not on a child as in kProbe.
    const Interact* probe = t.Object("player_camera").GetComponent<Interact>();
    ASSERT_NE(probe, nullptr);
    // Compares with the key itself, so finding some other object does not pass as finding the key.
    EXPECT_EQ(probe->GetInteractObject() == &key, c.found);
    EXPECT_EQ(t.Object("btn_interact").GetComponent<platform::Image>()->enabled(), c.found);
  }
}

}  // namespace
}  // namespace creak::testing
