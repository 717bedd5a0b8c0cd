#pragma once
// Shared by the session tests: the test level loaded with its enemy held
// still, and small readers for what a player would see.

#include <gtest/gtest.h>

#include <string>

#include "enemy/enemy.h"
#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "player/player_controller.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/level_fixture.h"
#include "session/game_controll.h"
#include "world/hide_place.h"

namespace creak::testing {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { t.engine().prefs().OpenInMemory(); }

  /// Loads `level`; the enemy's own behaviour is switched off so a test
  /// decides what it sees.
  void Load(const LevelScene& scene) {
    t.Load(scene.Json());
    enemy()->SetEnabled(false);
    t0_ = Clock();
  }
  void Load() { Load(level); }

  GameControll* game() { return t.Object("game").GetComponent<GameControll>(); }
  PlayerController* player() { return t.Object("player").GetComponent<PlayerController>(); }
  Enemy* enemy() { return t.Object("enemy").GetComponent<Enemy>(); }
  bool Active(const std::string& id) { return t.Object(id).activeInHierarchy(); }
  std::string Playing(const std::string& id) {
    return t.Object(id).GetComponent<platform::Animation>()->playingClip();
  }
  /// Runs until the scaled game time reaches `seconds` (from the level start).
  /// Frames of `dt` until `seconds` of scaled game time have passed since
  /// the level was loaded.
  void RunUntil(double seconds, float dt = 1.0f / 60.0f) {
    while (Now() < seconds - 1e-6) t.Step(1, dt);
  }
  /// Scaled game seconds since the level was loaded.
  double Now() { return Clock() - t0_; }
  void Queue(platform::InputEvent::Kind kind, const std::string& name) {
    platform::InputEvent e;
    e.kind = kind;
    e.name = name;
    t.engine().input().Queue(e);
  }

  TestEngine t;
  LevelScene level;

 private:
  double Clock() { return t.engine().time().time + t.engine().time().deltaTime; }
  double t0_ = 0;
};

}  // namespace creak::testing
