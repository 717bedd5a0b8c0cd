// The probe's prompt: what it tells the player a press would do, for each
// kind of thing it finds and each state of a door, and nothing while there
// is nothing to find or the player cannot act.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/inventory.h"
#include "platform/ui/text.h"
#include "scenarios/session_test_util.h"
#include "world/door.h"
#include "world/interact.h"
#include "world/lock.h"
#include "world/world_fixture.h"

namespace creak::testing {
namespace {

using platform::InputEvent;

// Matches what Ahead() builds: layer 8, the tag "Interact" and a spot 1.5 m on, inside the 2 m
// ray. The probe writes its words into the "prompt" object, where Prompt() reads them.
constexpr const char* kProbe = R"({"id": "probe", "parent": "player_camera", "components": [
  {"type": "Interact", "rayDistance": 2, "interactLayers": [8], "interactTag": "Interact",
   "inventory": {"object": "player"}, "interactButton": {"object": "btn_interact"},
   "promptText": {"object": "prompt"}}]})";
constexpr const char* kButton = R"({"id": "btn_interact", "parent": "controls_panel", "components": [
  {"type": "RectTransform"}, {"type": "Image"}]})";
constexpr const char* kPrompt = R"({"id": "prompt", "parent": "ui", "components": [
  {"type": "RectTransform"}, {"type": "Text"}]})";
// An event target that is neither a hide place nor a puzzle block, for the general "Use" prompt.
constexpr const char* kCounter = R"({"id": "counter", "components": [{"type": "CallCounter"}]})";
// Kept 20 m off so that the ray never meets it; the door test puts it into the hand by AddItem.
// Kinematic, so it does not fall meanwhile.
constexpr const char* kKey = R"({"id": "key", "position": [20, 1, 0], "components": [
  {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}]})";
// A bed to hide in and a one-block board, both bound through event objects.
constexpr const char* kBed = R"({"id": "bed", "position": [6, 0, 6], "components": [
  {"type": "HidePlace", "enterPlace": {"object": "bed"}, "outPlace": {"object": "bed"}}]})";
constexpr const char* kBoard = R"({"id": "board", "position": [9, 0, 9], "components": [
  {"type": "Puzzle", "emptyPuzzle": {"object": "gap"}, "blocks": [{"object": "gap"}]}]})";
constexpr const char* kGap = R"({"id": "gap", "parent": "board", "components": [
  {"type": "PuzzleBlock", "puzzle": {"object": "board"}}]})";
// The door has no collider: the ray meets a separate DoorSiders object that points here. keyID 1
// is the id the door test hands to AddItem.
constexpr const char* kDoor = R"({"id": "door", "position": [0, 0, 1.6], "components": [
  {"type": "Animation", "clips": [{"name": "OpenA", "length": 0.3}, {"name": "CloseA", "length": 0.3}]},
  {"type": "Door", "animationDoor": {"object": "door", "component": "Animation"}, "locked": true, "keyID": 1,
   "openNameA": "OpenA", "closeNameA": "CloseA"}]})";

// The box is 0.1 m deep, so at z 1.5 its near face is 1.45 m from the camera. `components` must
// not be empty, as a comma is already written before it.
std::string Ahead(const std::string& id, const std::string& components) {
  return R"({"id": ")" + id +
         R"(", "tag": "Interact", "layer": 8, "position": [0, 1.61, 1.5], "components": [)" +
         R"({"type": "BoxCollider", "size": [0.4, 0.4, 0.1]},)" + components + "]}";
}
// One event with one binding. The prompt follows the bound component: HidePlace gives "Hide",
// PuzzleBlock "Slide" and CallCounter "Use".
std::string EventTo(const std::string& object, const std::string& component, const std::string& method) {
  return R"({"type": "InteractCallEvent", "interactEvent": [{"object": ")" + object + R"(", "component": ")" +
         component + R"(", "method": ")" + method + R"("}]})";
}

class InteractPromptTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The scene names CallCounter as a component, so the type has to be known before Play() loads
    // it.
    CallCounter::Register();
  }
  /// The level with `ahead` in front of the camera, played past the start
  /// (the player is locked for its first 3 s).
  void Play(const std::vector<std::string>& ahead) {
    // Starts from a fresh scene on each call, so a table of cases can call Play() in a loop
    // without adding the same ids twice.
    level = LevelScene();
    for (const char* o : {kProbe, kButton, kPrompt, kCounter, kKey, kBed, kBoard, kGap, kDoor}) level.Add(o);
    for (const std::string& o : ahead) level.Add(o);
    Load();
    RunUntil(3.2);
  }
  std::string Prompt() { return t.Object("prompt").GetComponent<platform::Text>()->text; }
  // Runs the one frame that takes the press. The tests step once more before they read the prompt,
  // so that the probe has looked at the result.
  void Press() {
    Queue(InputEvent::Kind::Press, "Interact");
    t.Step();
  }
  Inventory& inventory() { return *t.Object("player").GetComponent<Inventory>(); }
  /// What keeps the player from acting.
  enum class Stop { Hidden, Locked, Paused };
  // Sets the state itself instead of playing up to it, one condition at a time; `on` false puts
  // back the free state. A time scale of 0 stops game time, yet t.Step() still runs a frame in
  // which the prompt is worked out.
  void Set(Stop stop, bool on) {
    switch (stop) {
      case Stop::Hidden:
        player()->hidePlace = on ? t.Object("bed").GetComponent<HidePlace>() : nullptr;
        break;
      case Stop::Locked:
        player()->locked = on;
        break;
      case Stop::Paused:
        t.engine().time().timeScale = on ? 0.0f : 1.0f;
        break;
    }
  }
};

TEST_F(InteractPromptTest, EachKindOfThingShowsItsOwnPrompt) {
  struct Case {
    const char* name;
    std::string ahead;
    std::string prompt;
    bool openTheLock = false;  // a lock that has let go
  };
  // Each row differs in what the ray meets. The untagged object keeps layer 8, its box and an
  // Item, so the missing tag alone accounts for its empty prompt.
  const std::vector<Case> cases = {
      {"an item",
       Ahead("thing", R"({"type": "Rigidbody", "isKinematic": true}, {"type": "Item", "itemID": 2})"),
       "Take"},
      {"a key, as the level names it", Ahead("thing", R"({"type": "Rigidbody", "isKinematic": true},
                         {"type": "Item", "itemID": 1, "prompt": "Take key"})"),
       "Take key"},
      {"a lock", Ahead("thing", R"({"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                         {"type": "Lock", "needItem": 2})"),
       "Unlock"},
      {"an open lock", Ahead("thing", R"({"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                         {"type": "Lock", "needItem": 2})"),
       "", true},
      {"a hide place's front", Ahead("thing", EventTo("bed", "HidePlace", "Interact")), "Hide"},
      {"a puzzle block", Ahead("thing", EventTo("gap", "PuzzleBlock", "PuzzleMoveBlock")), "Slide"},
      {"an event bound to neither", Ahead("thing", EventTo("counter", "CallCounter", "Hit")), "Use"},
      {"an untagged object",
       R"({"id": "thing", "layer": 8, "position": [0, 1.61, 1.5], "components": [
            {"type": "BoxCollider", "size": [0.4, 0.4, 0.1]}, {"type": "Item", "itemID": 2}]})",
       ""},
      {"nothing", R"({"id": "thing", "position": [30, 0, 30]})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play({c.ahead});
    // Opened by hand, without a held item or a press; the step lets the probe see the new state
    // before the prompt is read.
    if (c.openTheLock) {
      t.Object("thing").GetComponent<Lock>()->isOpen = true;
      t.Step();
    }
    EXPECT_EQ(Prompt(), c.prompt);
  }
}

TEST_F(InteractPromptTest, ADoorSaysLockedUntilItsKeyIsInTheHandThenOpenAndClose) {
  Play({Ahead("side", R"({"type": "DoorSiders", "genDoor": {"object": "door"}})")});
  Door& door = *t.Object("door").GetComponent<Door>();
  EXPECT_EQ(Prompt(), "Locked");
  inventory().AddItem(1, t.Object("key"));
  t.Step();
  EXPECT_EQ(Prompt(), "Unlock") << "the key in the hand";
  // This press is spent on unlocking: the door stays shut and the prompt moves from "Unlock" to
  // "Open". It takes the next press to open it.
  Press();
  t.Step();
  ASSERT_FALSE(door.locked);
  EXPECT_EQ(Prompt(), "Open");
  Press();
  // Gives the 0.3 s clip time to run before the state and the prompt are read.
  t.Step(30);
  ASSERT_EQ(door.state, 1);
  EXPECT_EQ(Prompt(), "Close");

  // Held by a lock, the door says it is locked whatever the hand holds.
  Press();
  t.Step(30);
  // `locked` has been false since the key was used, so "Locked" can now come from the lock count
  // alone.
  door.locksCount = 1;
  t.Step();
  EXPECT_EQ(Prompt(), "Locked");
}

TEST_F(InteractPromptTest, NoPromptWhileHiddenLockedOrPaused) {
  Play({Ahead("thing", R"({"type": "Rigidbody", "isKinematic": true}, {"type": "Item", "itemID": 2})")});
  // The starting point: without it, an empty prompt below could mean that the item was never
  // found.
  ASSERT_EQ(Prompt(), "Take");
  struct Case {
    const char* name;
    Stop stop;
  };
  const Case cases[] = {
      {"hidden", Stop::Hidden}, {"locked (caught, the start)", Stop::Locked}, {"paused", Stop::Paused}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.stop, true);
    t.Step();
    EXPECT_EQ(Prompt(), "");
    // Lifting the stop shows that the prompt comes back, and leaves the next case with one stop at
    // a time.
    Set(c.stop, false);
    t.Step();
    EXPECT_EQ(Prompt(), "Take");
  }
  // The prompt goes with what it named.
  Press();
  t.Step();
  EXPECT_EQ(Prompt(), "");
}

}  // namespace
}  // namespace creak::testing
