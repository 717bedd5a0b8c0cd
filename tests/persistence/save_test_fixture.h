#pragma once
// Shared by the persistence tests: the save fixture level in an engine whose
// storage and preferences live in a fresh folder, with a tiny "LoadScene"
// for the level to leave to.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "persistence/object_save_id.h"
#include "persistence/save_game_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/storage.h"
#include "scenarios/engine/file_size_limit.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/save_level.h"
#include "session/game_controll.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak::testing {

/// A fresh, empty folder under the test temp folder, of this process alone
/// (several builds may run the same tests at once).
inline std::string FreshFolder(const std::string& name) {
  std::string leaf = "creak_save_" + std::to_string(getpid()) + "_" + name;
  std::string dir = (std::filesystem::path(::testing::TempDir()) / leaf).lexically_normal().string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = FreshFolder(std::string(info->test_suite_name()) + "_" + info->name());
    ASSERT_TRUE(t->storage().Init(dir).ok());
    ASSERT_TRUE(t->prefs().Open(dir).ok());
    std::string loadScene = dir + "/LoadScene.json";
    ASSERT_TRUE(
        platform::Storage::WriteFileAtomic(loadScene, R"({"scene": "LoadScene", "objects": []})").ok());
    t->scenes().Register("LoadScene", loadScene);
  }

  /// Loads `scene` and runs its first frame (the level start).
  void StartLevel(const LevelScene& scene) {
    t.Load(scene.Json());
    t.Step();
  }
  void StartLevel() { StartLevel(level); }
  /// Starts the level the way "continue" does.
  void Continue(const LevelScene& scene) {
    t->prefs().SetInt("LoadGame", 1);
    StartLevel(scene);
  }
  void Continue() { Continue(level); }

  // Plays the level into a state unlike its start: the key moved, the door
  // unlocked and open towards side B, the padlock open and fallen, the board
  // one move further, the trigger fired and one life lost.
  void PlayIntoASavedState() {
    Get<platform::Rigidbody>("key").SetKinematic(true);
    t.Object("key").transform().SetPosition({0.1f, 1e-7f, -2.5f});
    t.Object("key").transform().SetEulerAngles({0, 90, 0});
    Door& door = Get<Door>("door");
    door.locked = false;
    door.locksCount = 0;
    door.state = 2;
    Lock& lock = Get<Lock>("padlock");
    lock.isOpen = true;
    t.Object("padlock").transform().SetPosition({0.25f, 0.05f, 4.5f});
    t.Object("padlock").transform().SetEulerAngles({0, 0, 90});
    // block_2 (cell 2) is next to the gap (cell 3): they swap.
    Get<PuzzleBlock>("block_2").PuzzleMoveBlock();
    Get<TriggerEvents>("trigger").activated = true;
    game().lifeCount = 2;
  }

  SaveGameManager& manager() { return *t.Object("game").GetComponent<SaveGameManager>(); }
  GameControll& game() { return *t.Object("game").GetComponent<GameControll>(); }
  template <class T>
  T& Get(const std::string& id) {
    T* c = t.Object(id).GetComponent<T>();
    if (!c) throw std::runtime_error(id + " lacks the component");
    return *c;
  }
  std::string savePath() const { return dir + "/save.xml"; }
  std::string SaveText() {
    std::string text;
    EXPECT_TRUE(platform::Storage::ReadFile(savePath(), text).ok());
    return text;
  }
  void WriteSave(const std::string& text) {
    ASSERT_TRUE(platform::Storage::WriteFileAtomic(savePath(), text).ok());
  }

  TestEngine t;
  std::string dir;
  LevelScene level = SaveLevel();
};

}  // namespace creak::testing
