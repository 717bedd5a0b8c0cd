// The House walked from the start to the way out by a player who knows the
// way (tests/world/fixtures/house_walk.txt, written by tools/gen-house): every
// door opens to the side the player stands on and lets the player through,
// the stairs and the cellar steps carry the player, every key, block,
// padlock, door and cupboard is in the probe's reach where the player
// stands, each key is taken in its turn, opened padlocks fall to the floor,
// walking out onto the porch wins, and the whole walk takes at least 200 s
// of game time (the level's length). The enemy is switched off so that it
// stays out of this walk (its own runs are the patrol tests').

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/runner.h"
#include "platform/core/value.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

using platform::Value;

std::string ReadText(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The game time (s) of the first dump of `path` in the runner's output, or
// -1.
double DumpTime(const std::string& runnerOutput, const std::string& path) {
  std::istringstream lines(runnerOutput);
  for (std::string line; std::getline(lines, line);) {
    Value v;
    if (!Value::ParseJson(line, v).ok()) continue;
    const Value* p = v.Find("path");
    const Value* t = v.Find("t");
    if (p && t && p->IsString() && p->AsString() == path) return t->AsNumber();
  }
  return -1;
}

// The shipped House with the enemy's behaviour off, written into `dir`.
std::string HouseWithoutEnemy(const std::string& dir) {
  Value scene;
  platform::Status s =
      Value::ParseJson(ReadText(std::string(CREAK_SOURCE_DIR) + "/assets/scenes/House.json"), scene);
  EXPECT_TRUE(s.ok()) << s.message();
  bool found = false;
  for (auto& [key, objects] : scene.AsObject()) {
    if (key != "objects") continue;
    for (Value& o : objects.AsArray()) {
      const Value* prefab = o.Find("prefab");
      if (!prefab || prefab->AsString() != "enemy") continue;
      Value overrides = o.Find("overrides") ? *o.Find("overrides") : Value::MakeObject();
      overrides.Set("enemy.Enemy.enabled", Value(false));
      o.Set("overrides", overrides);
      found = true;
    }
  }
  EXPECT_TRUE(found) << "the House places no enemy";
  std::string path = dir + "/House.json";
  std::ofstream(path) << scene.ToJson();
  return path;
}

TEST(HouseWalkTest, TheRouteIsWalkedFromTheStartToThePorch) {
  std::string dir = ::testing::TempDir() + "/creak_house_walk";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunOptions o;
  o.headless = true;
  o.scene = HouseWithoutEnemy(dir);
  o.seconds = 215.0f;
  o.inputFile = std::string(CREAK_SOURCE_DIR) + "/tests/world/fixtures/house_walk.txt";
  o.dataDir = dir + "/data";
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  auto d = Dumps(out.str());

  auto reach = d["btn_interact.Image.enabled"];
  ASSERT_GE(reach.size(), 20u) << out.str();
  for (size_t i = 0; i < reach.size(); ++i)
    EXPECT_TRUE(reach[i].AsBool()) << "use " << i << " found nothing in reach";

  // The item ids of the keys, in the order the route takes them.
  const std::vector<std::pair<int, const char*>> keys = {
      {4, "the dining key"}, {5, "the bedroom 2 key"}, {6, "the cupboard key"}, {1, "the study key"},
      {2, "the cellar key"}, {3, "the padlock key"},   {8, "the small key"},    {7, "the upper padlock key"}};
  auto held = d["player.Inventory.CurrentItemID"];
  ASSERT_EQ(held.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(held[i].AsInt(), keys[i].first) << keys[i].second;

  // Locked on the way in, unlocked with their keys and opened.
  for (const char* id :
       {"dining_door/door", "bedroom_2_door/door", "kitchen_cupboard/door", "bedroom_1_cupboard/door"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(d[std::string(id) + ".Door.locked"].at(0).AsBool());
    EXPECT_NE(d[std::string(id) + ".Door.state"].at(0).AsInt(), 0);
  }
  for (const char* id : {"living_door/door", "kitchen_door/door", "dining_cupboard/door"})
    EXPECT_NE(d[std::string(id) + ".Door.state"].at(0).AsInt(), 0) << id;

  EXPECT_NE(d["bedroom_1_door/door.Door.state"].at(0).AsInt(), 0);
  EXPECT_NE(d["bathroom_door/door.Door.state"].at(0).AsInt(), 0);
  auto study = d["study_door/door.Door.state"];
  ASSERT_EQ(study.size(), 3u);
  EXPECT_EQ(d["study_door/door.Door.locked"].at(0).AsBool(), false);
  EXPECT_EQ(study[0].AsInt(), 1) << "opened from the corridor, it swings towards it";
  EXPECT_EQ(study[1].AsInt(), 0) << "it did not slam behind the player";
  EXPECT_EQ(study[2].AsInt(), 2) << "opened from the study, it swings into it";

  EXPECT_TRUE(d["cabinet/board.Puzzle.activated"].at(0).AsBool()) << "the board was not solved";
  EXPECT_NE(d["cabinet/compartment.Door.state"].at(0).AsInt(), 0) << "the compartment stayed shut";
  EXPECT_EQ(d["lamp_hall/bulb.Light.intensity"].at(0).AsNumber(), 0.0) << "the hall's lamp did not die";
  EXPECT_FALSE(d["cellar_door/door.Door.locked"].at(0).AsBool());
  EXPECT_NE(d["cellar_door/door.Door.state"].at(0).AsInt(), 0);
  EXPECT_TRUE(d["padlock_1/padlock.Lock.isOpen"].at(0).AsBool());
  EXPECT_TRUE(d["padlock_2/padlock.Lock.isOpen"].at(0).AsBool());
  EXPECT_EQ(d["front_door/door.Door.locksCount"].at(0).AsInt(), 0);
  EXPECT_EQ(d["front_door/door.Door.state"].at(0).AsInt(), 2) << "opened from the hall, it swings into it";
  for (const char* padlock : {"padlock_1/padlock.Transform.position", "padlock_2/padlock.Transform.position"})
    EXPECT_LT(d[padlock].at(0).AsArray().at(1).AsNumber(), 0.5)
        << padlock << ": it did not fall to the floor";

  // Where the walk took the player: down to the cellar floor and back up.
  bool cellar = false, upstairs = false;
  for (const Value& p : d["player.Transform.position"]) {
    double y = p.AsArray().at(1).AsNumber();
    cellar = cellar || y < -0.2;
    upstairs = upstairs || y > 4.0;
  }
  EXPECT_TRUE(upstairs);
  EXPECT_TRUE(cellar) << "the cellar steps did not carry the player down";
  EXPECT_TRUE(d["win_panel"].at(0).Find("active")->AsBool()) << "walking out did not win";
  // The level's length: the way out, walked by someone who knows it, takes
  // at least 200 s of game time (the win panel is looked at a second after
  // the porch is reached).
  EXPECT_GE(DumpTime(out.str(), "win_panel"), 201.0) << "the way out is shorter than the level's length";
}

}  // namespace
}  // namespace creak::testing
