#pragma once
// GameControll: the level's session. Lives, spawning, pause and settings,
// win, game over, the exit to the menu, the danger ambience, the "ads"
// button with its promotion panels, the screen overlays and the timed
// catch, death and respawn sequence. One per level scene; the player, the
// enemy and the save manager reach each other through it, so every
// reference it holds is required.
//
// Every (re)spawn gives the player and the enemy the poses of their spawn
// points. The enemy's seePlayer ramps the looping danger ambience. The level
// start fades the full-screen overlay ("Fade") and shows the lives overlay
// ("LifesCount", whose first child has a Text); the death sequence waits
// for the length of the covering clip. A respawn reveals the scene with the
// fade-out clip, except while the start's "Fade" still clears it. The ads
// button shows 30 s after the start and again after each press, each
// promotion panel for 7 s.
//
// Preferences (keys and defaults in persistence/preference_keys.h): "Volume"
// (1 when absent), "Sensitivity" (50), "Brightness" (1: the picture's
// multiplier) and "InvertLook" (0) read at level start and written by
// ConfigureApply, each shown on its slider or toggle; "HasSaveGame" and
// "SceneName" written by the ends of the level.
//
// Timed sequences run on scaled time, so a pause freezes them: the 3 s
// start and respawn delay, the 30 s ads button, the 7 s promotion panels,
// and the 3 s / 4 s death fade.
//
// The player reaches it as his PlayerSession (player/player_session.h), the
// save manager as its SaveSession (persistence/save_session.h).

#include <cstdint>
#include <string>

#include "persistence/save_session.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "player/player_session.h"

namespace creak {

class PlayerController;
class Inventory;
class Enemy;

class GameControll : public PlayerSession, public SaveSession {
 public:
  int lifeCount = 3;
  platform::Ref<PlayerController> player;
  platform::Ref<Inventory> inventory;
  platform::Ref<Enemy> enemy;
  platform::ObjectRef playerSpawnPoint;
  platform::ObjectRef enemySpawnPoint;
  platform::Ref<platform::AudioSource> dangerAmbient;
  bool paused = false;
  bool hideCursor = false;
  platform::Ref<platform::Animation> fadeScreen;
  platform::Ref<platform::Animation> bloodScreen;
  platform::Ref<platform::Animation> lifesCountScreen;
  std::string bloodPulsingAnimName, bloodFadeAnimName;
  std::string fadeOutAnimName, fadeInAnimName;
  platform::ObjectRef gameControllPanel;
  platform::ObjectRef pausePanel;
  platform::ObjectRef gameOverPanel;
  platform::ObjectRef gameWinPanel;
  platform::Ref<platform::Slider> volumeSlider;
  platform::Ref<platform::Slider> sensitivitySlider;
  platform::Ref<platform::Slider> brightnessSlider;  // optional
  platform::Ref<platform::Toggle> invertLookToggle;  // optional
  platform::ObjectRef btnAds;
  platform::ObjectRef zumbleworth_chapter_1;
  platform::ObjectRef zumbleworth_chapter_2;
  bool promotionShown = false;

  static constexpr float kStartDelay = 3.0f;       // seconds the lives screen shows
  static constexpr float kAdsButtonDelay = 30.0f;  // seconds until the ads button shows
  static constexpr float kPromotionTime = 7.0f;    // seconds a promotion panel shows
  // The fadeScreen clip of the level start, from black to the scene. The
  // first respawn leaves it to finish when it is still playing.
  static constexpr const char* kStartFadeClip = "Fade";

  // ---- bound by name (UI buttons, event lists, the save manager) ----
  /// Toggles pause: the pause panel, time scale 0 and a free pointer.
  void PauseGame();
  /// Stores the sliders and the toggle as "Volume", "Sensitivity",
  /// "Brightness" and "InvertLook" and applies them.
  void ConfigureApply();
  /// The level is won: controls off, win panel on, player and enemy off,
  /// the pointer free.
  void GameWin();
  /// The last life is lost: the enemy off, the game-over panel and a free
  /// pointer.
  void GameOver();
  /// 1: leaves with a save to continue; 0: without; other modes do nothing.
  void MainMenuExit(int mode) override;
  /// The "ads" button: hides it, shows a promotion panel, shows it again later.
  void onclickBtnAds();
  /// Puts player and enemy at their spawn points and restarts play.
  void Respawn();
  /// 0 reveals the scene, 1 covers it, 2 / 3 start the death fade after 3 / 4 s.
  void ScreenFade(int mode) override;
  /// 1 pulses the blood overlay, 0 fades it.
  void ScreenBlood(int mode) override;
  /// Sets the lives screen's text to lifeCount (the save manager calls it
  /// after restoring the count, before the first frame is drawn).
  void UpdateLifesCountText();

  // ---- PlayerSession ----
  Inventory* PlayerInventory() const override;
  /// Sends an enemy that sees the player to check the place he hid in.
  void PlayerHid() override;

  // ---- SaveSession ----
  int LivesLeft() const override;
  /// Sets lifeCount, then the lives screen's text.
  void RestoreLives(int count) override;
  bool PausePanelShown() const override;

  void Start() override;
  void Update() override;

 private:
  platform::Sequence RespawnAfterDelay();
  platform::Sequence ShowAdsButtonLater();
  platform::Sequence ShowPromotion();
  platform::Sequence DeathFade(float killTime);
  platform::Sequence LoseLife(std::string name);
  void UpdateDangerAmbient();
  void CheckPauseInput();
  /// Back from the phone's background during play (no end panel, no ad):
  /// the pause panel, so the game does not run on before the player looks.
  void PauseAfterBackground();
  uint64_t seenForegroundReturns_ = 0;
  void ShowLifesCount();
  /// Brightness to the renderer, invert-look to the player, from the store.
  void ApplyPictureAndLook();
  void SetCursorFree(bool free);
  /// Asks the ad manager, when there is one, to show an interstitial.
  void RequestInterstitial();
  bool EnemySeesPlayer() const;
  platform::GameObject* EnemyObject() const;
};

}  // namespace creak
