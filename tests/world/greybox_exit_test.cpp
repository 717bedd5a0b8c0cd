// The Greybox level played through the headless runner from start to
// win: hide in the wardrobe and come out, take the key from the table, climb
// to the landing, unlock the exit door with the key, open it and walk out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/core/value.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

using platform::Value;

std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Sounds(const std::string& out) {
  std::vector<std::string> sounds;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    Value v;
    if (!Value::ParseJson(line, v).ok()) continue;
    if (const Value* s = v.Find("sound"); s && s->AsString().rfind("footstep", 0) != 0)
      sounds.push_back(s->AsString());
  }
  return sounds;
}

Value& Member(Value& v, const std::string& key) {
  for (auto& [k, m] : v.AsObject())
    if (k == key) return m;
  ADD_FAILURE() << "no " << key;
  return v;
}

// The level as shipped, with the enemy's behaviour switched off so that it
// stays out of this walk (its own runs are the enemy tests').
std::string LevelWithoutEnemy(const std::string& dir) {
  Value scene;
  platform::Status s =
      Value::ParseJson(ReadFile(std::string(CREAK_SOURCE_DIR) + "/assets/scenes/Greybox.json"), scene);
  EXPECT_TRUE(s.ok()) << s.message();
  // The enemy comes from the "enemy" prefab; its placement switches it off.
  bool placed = false;
  for (Value& o : Member(scene, "objects").AsArray()) {
    const Value* prefab = o.Find("prefab");
    if (!prefab || prefab->AsString() != "enemy") continue;
    Value overrides = Value::MakeObject();
    overrides.Set("enemy.Enemy.enabled", Value(false));
    o.Set("overrides", overrides);
    placed = true;
  }
  EXPECT_TRUE(placed) << "no placement of the enemy prefab";
  std::string path = dir + "/Greybox.json";
  std::ofstream(path) << scene.ToJson();
  return path;
}

TEST(GreyboxExitTest, KeyFromTheTableUnlocksTheExitDoorAndWalkingOutWins) {
  std::string dir = ::testing::TempDir() + "/creak_greybox_exit";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/exit.txt") << R"(0.5  dump exit_door.Door.locked
# hide in the wardrobe and come out again
3.2  axis Horizontal -1
4.0333 axis Horizontal 0
4.0333 axis Vertical -1
4.3667 axis Vertical 0
4.4  axis "Mouse X" -1
5.3  axis "Mouse X" 0
5.4  press Interact
5.5  dump player.PlayerController.hidePlace
6.5  press Unhide
6.6  dump player.PlayerController.hidePlace
# back to the middle of room A, facing north
6.7  axis "Mouse X" -1
7.6  axis "Mouse X" 0
7.6  axis Horizontal 1
8.6  axis Horizontal 0
# to the table, look down at the key, take it
8.6  axis Vertical 1
10.4 axis Vertical 0
10.4 axis "Mouse Y" -0.6
11.2 axis "Mouse Y" 0
11.3 dump btn_interact.Image.enabled
11.4 press Interact
11.5 dump player.Inventory.CurrentItemID
11.5 axis "Mouse Y" 0.6
12.3 axis "Mouse Y" 0
# round the table and up the corridor into the hall
12.4 axis Horizontal 1
12.75 axis Horizontal 0
12.75 axis Vertical 1
13.35 axis Vertical 0
13.35 axis Horizontal -1
13.7 axis Horizontal 0
13.7 axis Vertical 1
17.9 axis Vertical 0
# along the hall's south wall to the foot of the stairs, up to the landing
17.9 axis Horizontal -1
19.57 axis Horizontal 0
19.6 axis Vertical 1
22.6 axis Vertical 0
22.6 axis Horizontal 1
23.1 axis Horizontal 0
23.1 axis Vertical 1
23.52 axis Vertical 0
23.6 dump btn_interact.Image.enabled
# the key unlocks the door, the next press opens it
23.7 press Interact
23.8 dump exit_door.Door.locked
23.8 dump exit_door.Door.state
23.8 dump player.Inventory.CurrentItemID
23.9 press Interact
24 dump exit_door.Door.state
# through the door into the way out
25 axis Vertical 1
26.2 axis Vertical 0
26.3 dump win_panel
26.3 dump exit.TriggerEvents.activated
)";
  RunOptions o;
  o.headless = true;
  o.scene = LevelWithoutEnemy(dir);
  o.seconds = 27.0f;
  o.inputFile = dir + "/exit.txt";
  o.dataDir = dir + "/data";
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  auto d = Dumps(out.str());

  auto hidden = d["player.PlayerController.hidePlace"];
  ASSERT_EQ(hidden.size(), 2u) << out.str();
  EXPECT_EQ(hidden[0].ToJson(), "\"wardrobe\"") << "the wardrobe's front did not take the player in";
  EXPECT_TRUE(hidden[1].IsNull());

  ASSERT_EQ(d["player.Inventory.CurrentItemID"].size(), 2u);
  EXPECT_EQ(d["player.Inventory.CurrentItemID"][0].AsInt(), 1) << "the key was not picked up";
  EXPECT_EQ(d["player.Inventory.CurrentItemID"][1].AsInt(), -1) << "the key was not used up";
  auto button = d["btn_interact.Image.enabled"];
  ASSERT_EQ(button.size(), 2u);
  EXPECT_TRUE(button[0].AsBool());
  EXPECT_TRUE(button[1].AsBool());

  auto locked = d["exit_door.Door.locked"];
  ASSERT_EQ(locked.size(), 2u);
  EXPECT_TRUE(locked[0].AsBool());
  EXPECT_FALSE(locked[1].AsBool());
  auto state = d["exit_door.Door.state"];
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(state[0].AsInt(), 0) << "unlocking opened the door";
  EXPECT_EQ(state[1].AsInt(), 1) << "opened from the landing, the door swings towards it";

  EXPECT_TRUE(d["exit.TriggerEvents.activated"].at(0).AsBool());
  EXPECT_TRUE(d["win_panel"].at(0).Find("active")->AsBool()) << "walking out did not win";

  const std::vector<std::string> want = {"hide_in", "hide_out", "pickup", "door_unlock", "door_open"};
  std::vector<std::string> got;
  // The ambiences are left out: the danger drone, and the enemy's breathing,
  // which starts whenever the enemy is switched on (at load and at the
  // respawn).
  for (const std::string& s : Sounds(out.str()))
    if (s != "danger_ambient" && s != "enemy_breath") got.push_back(s);
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace creak::testing
