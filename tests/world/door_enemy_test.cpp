// The enemy and a real door: a locked closed door in front of its head is
// unlocked and swung open away from it, from the side it stands on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/enemy_fixture.h"
#include "world/door.h"

namespace creak::testing {
namespace {

class DoorEnemyTest : public EnemyTest {};

TEST_F(DoorEnemyTest, LockedClosedDoorAheadIsUnlockedAndOpenedFromTheEnemysSide) {
  // The enemy's head is at z = 5 facing -Z; the door stands 0.6 m ahead with
  // side A facing -Z and side B facing the enemy.
  EnemyLevel level;
  level.playerLocked = true;
  level.playerPos = {0, 0.9f, 15};  // behind the enemy
  level.enemy["doorsLayer"] = "[8]";
  level.extraObjects = R"(,{"id": "door", "position": [0, 0, 4.4], "components": [
      {"type": "Animation", "clips": [{"name": "OpenA", "length": 0.5}, {"name": "OpenB", "length": 0.5}]},
      {"type": "Door", "animationDoor": {"object": "door", "component": "Animation"}, "locked": true,
       "keyID": 1, "openNameA": "OpenA", "openNameB": "OpenB",
       "openSound": "door_open", "unlockSound": "door_unlock"},
      {"type": "NavMeshIgnore"}]},
    {"id": "side_a", "parent": "door", "layer": 8, "position": [0, 1.5, -0.06], "components": [
      {"type": "BoxCollider", "size": [1.2, 3, 0.04], "isTrigger": true},
      {"type": "DoorSiders", "doorSideID": 0, "genDoor": {"object": "door"}}]},
    {"id": "side_b", "parent": "door", "layer": 8, "position": [0, 1.5, 0.06], "components": [
      {"type": "BoxCollider", "size": [1.2, 3, 0.04], "isTrigger": true},
      {"type": "DoorSiders", "doorSideID": 1, "genDoor": {"object": "door"}}]})";
  ReportRecorder r;
  Load(level);
  Step();
  Door& door = *Object("door").GetComponent<Door>();
  EXPECT_FALSE(door.locked);
  EXPECT_EQ(door.state, 2);
  EXPECT_EQ(Object("door").GetComponent<platform::Animation>()->playingClip(), "OpenB");
  std::vector<std::string> sounds;
  for (auto& s : r.Of("sound"))
    if (s.AsString().rfind("door", 0) == 0) sounds.push_back(s.AsString());
  EXPECT_EQ(sounds, (std::vector<std::string>{"door_unlock", "door_open"}));
  // Open now, the door is left alone.
  Step(60);
  EXPECT_EQ(door.state, 2);
}

}  // namespace
}  // namespace creak::testing
