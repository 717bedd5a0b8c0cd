// The House's way out (its settings.route): every step names an object of
// the kind the step needs, in an order a player can follow with one hand
// (the key a door or padlock needs is the one in the hand, taken before);
// and the route played through the components' by-name calls, as the
// probe's dispatch makes them, wins the level, with a save and a continue
// after any step: what the route needs is back after the continue (doors
// unlocked and open, padlocks fallen, the solved board and its opened
// compartment, a dead lamp dead), and the rest of the route still wins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/runner.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/storage/storage.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/house_level.h"
#include "session/game_controll.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak::testing {
namespace {

using platform::Value;
using platform::Vec3;

template <class T>
T* On(platform::Engine& engine, const std::string& id) {
  platform::GameObject* o = engine.FindById(id);
  return o ? o->GetComponent<T>() : nullptr;
}

// The Lock objects of the level that hold `door`.
std::vector<Lock*> LocksOf(platform::Engine& engine, const Door* door) {
  std::vector<Lock*> locks;
  for (platform::GameObject* o : engine.objects())
    if (Lock* l = o ? o->GetComponent<Lock>() : nullptr; l && l->door.Get() == door) locks.push_back(l);
  return locks;
}

class HouseRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().prefs().OpenInMemory();
    platform::Status s = LoadHouseLevel(t.engine());
    ASSERT_TRUE(s.ok()) << s.message();
    route = HouseRoute(t.engine());
    ASSERT_FALSE(route.empty()) << "the House has no settings.route";
  }
  TestEngine t;
  std::vector<RouteStep> route;
};

TEST_F(HouseRouteTest, StepsNameObjectsOfTheirKindInAnOrderAPlayerCanFollow) {
  int held = -1;  // the item in the one hand
  std::set<std::string> taken, opened, unlocked;
  int keys = 0;
  bool twoLockDoor = false;
  for (size_t i = 0; i < route.size(); ++i) {
    const RouteStep& step = route[i];
    SCOPED_TRACE("step " + std::to_string(i) + ": " + step.verb + " " + step.id);
    platform::GameObject* o = t->FindById(step.id);
    ASSERT_NE(o, nullptr) << "names nothing";
    if (step.verb == "take") {
      Item* item = o->GetComponent<Item>();
      ASSERT_NE(item, nullptr) << "not an item";
      EXPECT_TRUE(taken.insert(step.id).second) << "taken twice";
      held = item->itemID;
      ++keys;
    } else if (step.verb == "use") {
      if (Door* door = o->GetComponent<Door>()) {
        EXPECT_TRUE(door->locked) << "a door that needs no key";
        EXPECT_EQ(held, door->keyID) << "the key is not in the hand";
        held = -1;  // a door's key is always used up
        unlocked.insert(step.id);
      } else if (Lock* lock = o->GetComponent<Lock>()) {
        EXPECT_EQ(held, lock->needItem) << "the padlock's key is not in the hand";
        if (lock->removeAfterOpen) held = -1;
        unlocked.insert(step.id);
      } else {
        ADD_FAILURE() << "neither a door nor a lock";
      }
    } else if (step.verb == "solve") {
      Puzzle* puzzle = o->GetComponent<Puzzle>();
      ASSERT_NE(puzzle, nullptr) << "not a puzzle";
      EXPECT_FALSE(puzzle->IsSolved()) << "the board starts solved";
      EXPECT_FALSE(puzzle->SolvedEvent.bindings.empty());
    } else if (step.verb == "open") {
      Door* door = o->GetComponent<Door>();
      ASSERT_NE(door, nullptr) << "not a door";
      EXPECT_TRUE(!door->locked || unlocked.count(step.id)) << "opened while locked";
      std::vector<Lock*> locks = LocksOf(t.engine(), door);
      EXPECT_EQ(static_cast<int>(locks.size()), door->locksCount) << "locksCount and its padlocks differ";
      for (Lock* l : locks)
        EXPECT_TRUE(unlocked.count(l->gameObject().sceneId())) << "a padlock still holds it";
      twoLockDoor = twoLockDoor || locks.size() >= 2;
      opened.insert(step.id);
    } else if (step.verb == "exit") {
      TriggerEvents* exit = o->GetComponent<TriggerEvents>();
      ASSERT_NE(exit, nullptr) << "not a trigger volume";
      bool wins = false;
      for (const auto& b : exit->interactEvent.bindings) wins = wins || b.method == "GameWin";
      EXPECT_TRUE(wins) << "walking in does not win";
      EXPECT_EQ(i, route.size() - 1) << "the way out is not the last step";
    } else {
      ADD_FAILURE() << "unknown verb";
    }
  }
  EXPECT_GE(keys, 3) << "the route needs at least three keys";
  EXPECT_TRUE(twoLockDoor) << "no door on the route is held by two padlocks";
  EXPECT_EQ(route.back().verb, "exit");
}

// Each key is a fetch: it lies on the other floor from what it opens, or at
// least 6 m away across the same floor.
TEST_F(HouseRouteTest, EveryKeyLiesOnTheOtherFloorOrFarFromWhatItOpens) {
  const platform::GameObject* held = nullptr;
  int uses = 0;
  for (const RouteStep& step : route) {
    SCOPED_TRACE(step.verb + " " + step.id);
    platform::GameObject* o = t->FindById(step.id);
    ASSERT_NE(o, nullptr);
    if (step.verb == "take") held = o;
    if (step.verb != "use") continue;
    ASSERT_NE(held, nullptr) << "used with an empty hand";
    Vec3 key = held->transform().position(), target = o->transform().position();
    const bool otherFloor = std::fabs(key.y - target.y) > 2.0f;
    const float across = Distance(Vec3{key.x, 0, key.z}, Vec3{target.x, 0, target.z});
    EXPECT_TRUE(otherFloor || across >= 6.0f)
        << held->sceneId() << " lies " << across << " m from it on the same floor";
    ++uses;
  }
  EXPECT_GE(uses, 8) << "the way out needs fewer keys than the level's length wants";
}

// ---------------------------------------------------------------- playing it

// One play of the House in its own engine, storage and preferences in `dir`.
class HousePlay {
 public:
  HousePlay(const std::string& dir, bool continuing) {
    EXPECT_TRUE(t->storage().Init(dir).ok());
    EXPECT_TRUE(t->prefs().Open(dir).ok());
    EXPECT_TRUE(t->prefs().SetInt("LoadGame", continuing ? 1 : 0).ok());
    platform::Status s = LoadHouseLevel(t.engine());
    EXPECT_TRUE(s.ok()) << s.message();
    t.Run(4.5f);  // the lives screen and the first respawn
    route = HouseRoute(t.engine());
  }

  platform::Engine& engine() { return t.engine(); }
  Inventory& inventory() { return *On<Inventory>(t.engine(), "player"); }

  void Call(const std::string& id, const std::string& component, const std::string& method,
            std::vector<Value> args = {}) {
    ScriptEvent e;
    e.verb = ScriptEvent::Verb::Call;
    e.target = id;
    e.component = component;
    e.method = method;
    e.args = std::move(args);
    platform::Status s = ExecuteScriptAction(t.engine(), e);
    EXPECT_TRUE(s.ok()) << id << "." << component << "." << method << ": " << s.message();
  }

  // Puts the player (standing) at `p` and lets a few frames pass, so any
  // trigger volume there notices.
  void Walk(Vec3 p) {
    platform::GameObject* player = t->FindById("player");
    player->transform().SetPosition(p + Vec3{0, 0.05f, 0});
    t.Run(0.5f);
  }

  // What a player does for the step, through the calls the probe makes.
  void Do(const RouteStep& step) {
    SCOPED_TRACE(step.verb + " " + step.id);
    platform::GameObject* o = t->FindById(step.id);
    ASSERT_NE(o, nullptr);
    if (step.verb == "take") {
      Walk(o->transform().position());  // in reach, whatever lies on the way
      Call("player", "Inventory", "AddItem", {Value(o->GetComponent<Item>()->itemID), Value(step.id)});
      ASSERT_EQ(inventory().CurrentItemID, o->GetComponent<Item>()->itemID);
    } else if (step.verb == "use") {
      if (Door* door = o->GetComponent<Door>()) {
        ASSERT_EQ(inventory().CurrentItemID, door->keyID);
        Call("player", "Inventory", "RemoveItem");
        Call(step.id, "Door", "UnlockDoor");
      } else {
        Lock* lock = o->GetComponent<Lock>();
        ASSERT_NE(lock, nullptr);
        ASSERT_EQ(inventory().CurrentItemID, lock->needItem);
        if (lock->removeAfterOpen) Call("player", "Inventory", "RemoveItem");
        Call(step.id, "Lock", "UnlockLock");
      }
      t.Run(1.0f);
    } else if (step.verb == "solve") {
      for (const std::string& block : Solution(*o->GetComponent<Puzzle>()))
        Call(block, "InteractCallEvent", "InteractCall");
      t.Run(1.0f);
    } else if (step.verb == "open") {
      // From the side nearer the player.
      Door* door = o->GetComponent<Door>();
      Vec3 at = t->FindById("player")->transform().position();
      std::string side;
      float best = 1e9f;
      for (platform::GameObject* s : t->objects())
        if (DoorSiders* d = s ? s->GetComponent<DoorSiders>() : nullptr; d && d->genDoor.Get() == door)
          if (float dist = Distance(s->transform().position(), at); dist < best)
            best = dist, side = s->sceneId();
      ASSERT_FALSE(side.empty()) << "the door has no side to use";
      Call(side, "DoorSiders", "InteractWithDoor");
      t.Run(1.2f);
      ASSERT_NE(door->state, 0) << "it did not open";
    } else if (step.verb == "exit") {
      Walk(o->transform().position() - Vec3{0, 0.2f, 0});
    }
  }

  // The blocks to use, in order, to bring every block home: a
  // breadth-first search over the board's layouts.
  std::vector<std::string> Solution(const Puzzle& puzzle) {
    const size_t n = puzzle.blocks.size();
    const int gapIndex = static_cast<int>(std::find_if(puzzle.blocks.begin(), puzzle.blocks.end(),
                                                       [&](const platform::Ref<PuzzleBlock>& b) {
                                                         return b.Get() == puzzle.emptyPuzzle.Get();
                                                       }) -
                                          puzzle.blocks.begin());
    // Cell c's place on the board, from the block standing in it.
    std::map<int, Vec3> cellAt;
    std::vector<int> start(n);
    for (size_t k = 0; k < n; ++k) {
      start[k] = puzzle.blocks[k]->ID;
      cellAt[start[k]] = puzzle.blocks[k]->transform().localPosition();
    }
    auto next = [&](int a, int b) {
      Vec3 d = cellAt[a] - cellAt[b];
      return d.x * d.x + d.y * d.y + d.z * d.z < 0.1f;
    };
    std::map<std::vector<int>, std::pair<std::vector<int>, int>> from;  // layout -> (previous, block moved)
    std::deque<std::vector<int>> open{start};
    from[start] = {{}, -1};
    std::vector<int> goal(n);
    for (size_t k = 0; k < n; ++k) goal[k] = static_cast<int>(k);
    while (!open.empty() && !from.count(goal)) {
      std::vector<int> cur = open.front();
      open.pop_front();
      for (size_t k = 0; k < n; ++k) {
        if (static_cast<int>(k) == gapIndex || !next(cur[k], cur[static_cast<size_t>(gapIndex)])) continue;
        std::vector<int> nxt = cur;
        std::swap(nxt[k], nxt[static_cast<size_t>(gapIndex)]);
        if (from.emplace(nxt, std::make_pair(cur, static_cast<int>(k))).second) open.push_back(nxt);
      }
    }
    std::vector<std::string> moves;
    EXPECT_TRUE(from.count(goal)) << "the board cannot be solved";
    for (std::vector<int> at = goal; from.count(at) && from[at].second >= 0; at = from[at].first)
      moves.push_back(puzzle.blocks[static_cast<size_t>(from[at].second)]->gameObject().sceneId());
    std::reverse(moves.begin(), moves.end());
    return moves;
  }

  TestEngine t;
  std::vector<RouteStep> route;
};

// The level's events around the route, where a player walking it meets
// them: the study door slams behind the player, the hall's lamp dies on the
// first way down (with the dining key, the first key, in the hand).
void MeetEvents(HousePlay& play, const RouteStep& step) {
  if (step.verb == "open" && step.id == "study_door/door")
    play.Walk(play.engine().FindById("trigger_slam")->transform().position() - Vec3{0, 0.1f, 0});
  if (step.verb == "take" && step.id == "key_dining/key")
    play.Walk(play.engine().FindById("trigger_light")->transform().position() - Vec3{0, 0.2f, 0});
}

bool Won(platform::Engine& engine) {
  platform::GameObject* win = engine.FindById("win_panel");
  return win && win->activeInHierarchy();
}

float LampIntensity(platform::Engine& engine) {
  return On<platform::Light>(engine, "lamp_hall/bulb")->intensity;
}

TEST(HouseRoutePlayTest, TheRouteWinsAndAnySaveOnTheWayContinuesWithWhatTheRouteNeeds) {
  std::string dir = (std::filesystem::path(::testing::TempDir()) / "creak_house_route").string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  {
    SCOPED_TRACE("without a save");
    HousePlay play(dir, false);
    ASSERT_FALSE(play.route.empty());
    for (const RouteStep& step : play.route) {
      play.Do(step);
      MeetEvents(play, step);
    }
    EXPECT_TRUE(Won(play.engine()));
  }

  HousePlay probe(dir, false);
  const std::vector<RouteStep> route = probe.route;
  for (size_t k = 0; k + 1 < route.size(); ++k) {
    SCOPED_TRACE("saved after step " + std::to_string(k) + ": " + route[k].verb + " " + route[k].id);
    std::string lastTaken;
    {
      HousePlay play(dir, false);
      for (size_t i = 0; i <= k; ++i) {
        play.Do(route[i]);
        MeetEvents(play, route[i]);
        if (route[i].verb == "take") lastTaken = route[i].id;
      }
      if (play.inventory().CurrentItemID == -1) lastTaken.clear();
      play.Call("game", "SaveGameManager", "Save");
      ASSERT_TRUE(platform::Storage::Exists(dir + "/save.xml"));
    }
    HousePlay play(dir, true);
    platform::Engine& e = play.engine();
    for (size_t i = 0; i <= k; ++i) {
      const RouteStep& step = route[i];
      SCOPED_TRACE("restored: " + step.verb + " " + step.id);
      if (step.verb == "use" && On<Door>(e, step.id)) {
        EXPECT_FALSE(On<Door>(e, step.id)->locked);
      }
      if (step.verb == "use" && On<Lock>(e, step.id)) {
        EXPECT_TRUE(On<Lock>(e, step.id)->isOpen);
      }
      if (step.verb == "open") {
        EXPECT_EQ(On<Door>(e, step.id)->locksCount, 0);
      }
      if (step.verb == "open" && step.id != "study_door/door") {
        EXPECT_NE(On<Door>(e, step.id)->state, 0);
      }
      if (step.verb == "solve") {
        Puzzle* board = On<Puzzle>(e, step.id);
        EXPECT_TRUE(board->IsSolved());
        EXPECT_TRUE(board->activated) << "a restored solved board takes moves again";
        EXPECT_NE(On<Door>(e, "cabinet/compartment")->state, 0) << "the compartment is shut again";
        EXPECT_TRUE(On<Lock>(e, "cabinet/latch")->isOpen);
      }
      if (step.verb == "take" && step.id == "key_dining/key") {
        EXPECT_EQ(LampIntensity(e), 0.0f) << "the lamp lit again";
      }
    }
    // Continue: take up again the key that was in the hand, then the rest.
    if (!lastTaken.empty()) play.Do({"take", lastTaken});
    for (size_t i = k + 1; i < route.size(); ++i) {
      play.Do(route[i]);
      MeetEvents(play, route[i]);
    }
    EXPECT_TRUE(Won(e));
  }
}

}  // namespace
}  // namespace creak::testing
