#pragma once
// A level with one saveable object of every kind, for the save and load
// tests, the save file fuzz target and the save benchmark. It is the small
// session level (level_fixture.h) with the SaveGameManager on "game" and:
//
//   id              objectID  kind          what
//   key             1         item          a kinematic key (item 1) at (1, 0.5, 2)
//   door            2         door (default) locked with key 1, held by the padlock;
//                                           clips OpenA, OpenB, CloseA, CloseB, TryOpen (0.5 s)
//   switch          3         switchable    a bare object
//   block_0..3      10..13    puzzle        a 2x2 board ("board", cells 0.25 apart,
//                                           block_3 the gap) that starts unsolved:
//                                           block_0 stands in cell 1, block_1 in cell 0
//   padlock         4         locks         holds "door"; opened by item 2; clip "Snap"
//   trigger         5         triggerEvent  a 2 m trigger box at (0, 1, 10); its
//                                           interactEvent plays "Entered" and its
//                                           OnSaveEvent "Restored" on trigger_mark
//
// The registry order is the order above. "save_failed_text" (inactive, on the
// pause panel) is the manager's saveFailedText.

#include <string>

#include "scenarios/level_fixture.h"

namespace creak::testing {

inline LevelScene SaveLevel() {
  LevelScene level;
  level.AddComponent("game",
                     R"({"type": "SaveGameManager", "saveFailedText": {"object": "save_failed_text"}})");
  level.Add(R"({"id": "save_failed_text", "parent": "pause_panel", "active": false,
    "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Save failed"}]})");
  level.Add(R"({"id": "key", "name": "Key", "position": [1, 0.5, 2], "components": [
    {"type": "Rigidbody", "mass": 0.1, "isKinematic": true}, {"type": "BoxCollider", "size": [0.2, 0.05, 0.1]},
    {"type": "Item", "itemID": 1, "itemName": "Key"},
    {"type": "ObjectSaveID", "objectID": 1, "objectType": "item"}]})");
  level.Add(R"({"id": "door", "name": "Door", "position": [0, 0, 5], "components": [
    {"type": "Animation", "clips": [{"name": "OpenA", "length": 0.5}, {"name": "OpenB", "length": 0.5},
      {"name": "CloseA", "length": 0.5}, {"name": "CloseB", "length": 0.5}, {"name": "TryOpen", "length": 0.5}]},
    {"type": "Door", "animationDoor": {"object": "door", "component": "Animation"},
     "openNameA": "OpenA", "openNameB": "OpenB", "closeNameA": "CloseA", "closeNameB": "CloseB",
     "tryOpenName": "TryOpen", "locked": true, "keyID": 1, "locksCount": 1,
     "openSound": "door_open", "closeSound": "door_close", "unlockSound": "door_unlock"},
    {"type": "ObjectSaveID", "objectID": 2}]})");
  level.Add(R"({"id": "switch", "name": "Switch", "position": [2, 0, 2],
    "components": [{"type": "ObjectSaveID", "objectID": 3, "objectType": "switchable"}]})");
  level.Add(R"({"id": "board", "name": "Board", "position": [3, 1, 0], "components": [
    {"type": "Puzzle", "emptyPuzzle": {"object": "block_3"},
     "blocks": [{"object": "block_0"}, {"object": "block_1"}, {"object": "block_2"}, {"object": "block_3"}]}]})");
  // Home cells: 0 (0, 0), 1 (0.25, 0), 2 (0, 0.25), 3 (0.25, 0.25); block_0 and
  // block_1 start in each other's cells.
  const char* blocks[] = {"[0.25, 0, 0]", "[0, 0, 0]", "[0, 0.25, 0]", "[0.25, 0.25, 0]"};
  const int cells[] = {1, 0, 2, 3};
  for (int k = 0; k < 4; ++k)
    level.Add(R"({"id": "block_)" + std::to_string(k) + R"(", "parent": "board", "position": )" + blocks[k] +
              R"(, "components": [{"type": "PuzzleBlock", "puzzle": {"object": "board"}, "ID": )" +
              std::to_string(cells[k]) + R"(}, {"type": "ObjectSaveID", "objectID": )" +
              std::to_string(10 + k) + R"(, "objectType": "puzzle"}]})");
  level.Add(R"({"id": "padlock", "name": "Padlock", "position": [0, 1.5, 4.9], "components": [
    {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.1, 0.1, 0.1]},
    {"type": "Animation", "clips": [{"name": "Snap", "length": 0.3}]},
    {"type": "Lock", "door": {"object": "door"}, "needItem": 2, "unlockAnim": "Snap", "unlockSound": "lock_open"},
    {"type": "ObjectSaveID", "objectID": 4, "objectType": "locks"}]})");
  level.Add(R"({"id": "trigger", "name": "Trigger", "position": [0, 1, 10], "components": [
    {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
    {"type": "TriggerEvents",
     "interactEvent": [{"object": "trigger_mark", "component": "Animation", "method": "Play", "arg": "Entered"}],
     "OnSaveEvent": [{"object": "trigger_mark", "component": "Animation", "method": "Play", "arg": "Restored"}]},
    {"type": "ObjectSaveID", "objectID": 5, "objectType": "triggerEvent"}]})");
  level.Add(R"({"id": "trigger_mark", "components": [{"type": "Animation", "clips": [
    {"name": "Entered", "length": 10}, {"name": "Restored", "length": 10}]}]})");
  return level;
}

/// Ids of the fixture's saveable objects in registry order.
inline const char* const kSaveLevelObjects[] = {"key",     "door",    "switch",  "block_0", "block_1",
                                                "block_2", "block_3", "padlock", "trigger"};

}  // namespace creak::testing
