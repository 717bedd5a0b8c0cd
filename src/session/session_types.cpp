/*
 * Ties the names that scene files use to the members of two session components.
 * RegisterSessionTypes enters each type under a fixed string and chains its fields, run-time state
 * and callable methods onto that entry. The member pointers carry the C++ side, so a member can be
 * renamed freely, but a changed string no longer matches scenes that use the old one. No component
 * is created here; the caller supplies the registry to fill.
 */
#include "session/session_types.h"

#include "enemy/enemy.h"
#include "inventory/inventory.h"
#include "platform/core/type_registry.h"
#include "player/player_controller.h"
#include "session/binance.h"
#include "session/game_controll.h"

namespace creak {

void RegisterSessionTypes(platform::TypeRegistry& r) {
  // Required marks the Field directly before it, so a new entry must not go between a Field and
  // its Required, or the mark moves to the wrong one. Members that change during play, such as
  // paused, go in through State instead of Field.
  r.Add<GameControll>("GameControll")
      .Field("lifeCount", &GameControll::lifeCount)
      .Field("player", &GameControll::player)
      .Required()
      .Field("inventory", &GameControll::inventory)
      .Required()
      .Field("enemy", &GameControll::enemy)
      .Required()
      .Field("playerSpawnPoint", &GameControll::playerSpawnPoint)
      .Required()
      .Field("enemySpawnPoint", &GameControll::enemySpawnPoint)
      .Required()
      .Field("dangerAmbient", &GameControll::dangerAmbient)
      .Required()
      .State("paused", &GameControll::paused)
      .Field("hideCursor", &GameControll::hideCursor)
      .Field("fadeScreen", &GameControll::fadeScreen)
      .Required()
      .Field("bloodScreen", &GameControll::bloodScreen)
      .Required()
      .Field("lifesCountScreen", &GameControll::lifesCountScreen)
      .Required()
      .Field("bloodPulsingAnimName", &GameControll::bloodPulsingAnimName)
      .Field("bloodFadeAnimName", &GameControll::bloodFadeAnimName)
      .Field("fadeOutAnimName", &GameControll::fadeOutAnimName)
      .Field("fadeInAnimName", &GameControll::fadeInAnimName)
      .Field("gameControllPanel", &GameControll::gameControllPanel)
      .Required()
      .Field("pausePanel", &GameControll::pausePanel)
      .Required()
      .Field("gameOverPanel", &GameControll::gameOverPanel)
      .Required()
      .Field("gameWinPanel", &GameControll::gameWinPanel)
      .Required()
      .Field("volumeSlider", &GameControll::volumeSlider)
      .Required()
      .Field("sensitivitySlider", &GameControll::sensitivitySlider)
      .Required()
      .Field("btnAds", &GameControll::btnAds)
      .Required()
      .Field("zumbleworth_chapter_1", &GameControll::zumbleworth_chapter_1)
      .Required()
      .Field("zumbleworth_chapter_2", &GameControll::zumbleworth_chapter_2)
      .Required()
      .State("promotionShown", &GameControll::promotionShown)
      .Method("PauseGame", &GameControll::PauseGame)
      .Method("ConfigureApply", &GameControll::ConfigureApply)
      .Method("GameWin", &GameControll::GameWin)
      .Method("GameOver", &GameControll::GameOver)
      .Method("MainMenuExit", &GameControll::MainMenuExit)
      .Method("onclickBtnAds", &GameControll::onclickBtnAds)
      .Method("Respawn", &GameControll::Respawn)
      .Method("ScreenFade", &GameControll::ScreenFade)
      .Method("ScreenBlood", &GameControll::ScreenBlood);

  // superSize is a scene setting, while screenshotCounter is State because it counts up during the
  // run.
  r.Add<Binance>("Binance")
      .Field("superSize", &Binance::superSize)
      .State("screenshotCounter", &Binance::screenshotCounter);
}

}  // namespace creak
