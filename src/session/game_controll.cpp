/*
 * Runs a level from its first spawn to a win, a game over or the exit to the menu, mostly through
 * chained timed sequences. Start shows the lives and starts RespawnAfterDelay, which ends by
 * handing control to the player. A death enters through ScreenFade(2) or ScreenFade(3), passes
 * through DeathFade and LoseLife, and either returns to RespawnAfterDelay with one life fewer or
 * ends in GameOver. Update runs beside this chain and handles the danger sound, the pause button
 * and a return from the background.
 */
#include "session/game_controll.h"

#include <string>

#include "ads/ads_manger.h"
#include "enemy/enemy.h"
#include "inventory/inventory.h"
#include "persistence/preference_keys.h"
#include "persistence/settings_controls.h"
#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"
#include "player/player_controller.h"

namespace creak {

// Buttons and event lists reach the methods through the strings given here, so renaming a C++
// member must leave its string unchanged.
CREAK_COMPONENT(GameControll) {
  component.Field("lifeCount", &GameControll::lifeCount)
      .Min(0)
      .Note("lives left; the save manager restores it")
      .Field("player", &GameControll::player)
      .Required()
      .Field("inventory", &GameControll::inventory)
      .Required()
      .Note("the player's; the player drops through it")
      .Field("enemy", &GameControll::enemy)
      .Required()
      .Note("its seePlayer drives the danger ambience")
      .Field("playerSpawnPoint", &GameControll::playerSpawnPoint)
      .Required()
      .Note("pose given to the player at every (re)spawn")
      .Field("enemySpawnPoint", &GameControll::enemySpawnPoint)
      .Required()
      .Note("pose given to the enemy at every (re)spawn")
      .Field("dangerAmbient", &GameControll::dangerAmbient)
      .Required()
      .Note("looping danger sound; its volume is ramped here")
      .State("paused", &GameControll::paused)
      .Field("hideCursor", &GameControll::hideCursor)
      .Note("the level start hides and locks the pointer")
      .Field("fadeScreen", &GameControll::fadeScreen)
      .Required()
      .Note("full-screen fade overlay (\"Fade\" at level start)")
      .Field("bloodScreen", &GameControll::bloodScreen)
      .Required()
      .Note("blood overlay")
      .Field("lifesCountScreen", &GameControll::lifesCountScreen)
      .Required()
      .Note("lives overlay (\"LifesCount\"); its first child has a Text")
      .Field("bloodPulsingAnimName", &GameControll::bloodPulsingAnimName)
      .Note("clip of bloodScreen")
      .Field("bloodFadeAnimName", &GameControll::bloodFadeAnimName)
      .Note("clip of bloodScreen")
      .Field("fadeOutAnimName", &GameControll::fadeOutAnimName)
      .Note("clip of fadeScreen that reveals the scene")
      .Field("fadeInAnimName", &GameControll::fadeInAnimName)
      .Note("clip of fadeScreen that covers it; the death sequence waits for its length")
      .Field("gameControllPanel", &GameControll::gameControllPanel)
      .Required()
      .Note("the on-screen controls")
      .Field("pausePanel", &GameControll::pausePanel)
      .Required()
      .Field("gameOverPanel", &GameControll::gameOverPanel)
      .Required()
      .Field("gameWinPanel", &GameControll::gameWinPanel)
      .Required()
      .Field("volumeSlider", &GameControll::volumeSlider)
      .Required()
      .Note("0 to 1")
      .Field("sensitivitySlider", &GameControll::sensitivitySlider)
      .Required()
      .Note("look sensitivity, 50 by default")
      .Field("brightnessSlider", &GameControll::brightnessSlider)
      .Note("the picture's brightness, 0.5 to 2, 1 by default; optional")
      .Field("invertLookToggle", &GameControll::invertLookToggle)
      .Note("on: looking up and down is inverted; optional")
      .Field("btnAds", &GameControll::btnAds)
      .Required()
      .Note("the \"ads\" button, shown 30 s after the start and after each press")
      .Field("zumbleworth_chapter_1", &GameControll::zumbleworth_chapter_1)
      .Required()
      .Note("promotion panel, shown 7 s")
      .Field("zumbleworth_chapter_2", &GameControll::zumbleworth_chapter_2)
      .Required()
      .Note("promotion panel, shown 7 s")
      .State("promotionShown", &GameControll::promotionShown)
      .Method("PauseGame", &GameControll::PauseGame)
      .Note("toggles pause: the pause panel, time scale 0 and a free pointer")
      .Method("ConfigureApply", &GameControll::ConfigureApply)
      .Note(
          "stores the sliders and the toggle as \"Volume\", \"Sensitivity\", \"Brightness\" and "
          "\"InvertLook\" and applies them")
      .Method("GameWin", &GameControll::GameWin)
      .Note("the level is won: win panel on, controls, player and enemy off, the pointer free")
      .Method("GameOver", &GameControll::GameOver)
      .Note("the last life is lost: the enemy off, the game-over panel and a free pointer")
      .Method("MainMenuExit", &GameControll::MainMenuExit)
      .Note("1 leaves with a save to continue, 0 without; other modes do nothing")
      .Method("onclickBtnAds", &GameControll::onclickBtnAds)
      .Note("hides the ads button, shows a promotion panel, shows the button again later")
      .Method("Respawn", &GameControll::Respawn)
      .Note("puts player and enemy at their spawn points and restarts play")
      .Method("ScreenFade", &GameControll::ScreenFade)
      .Note("0 reveals the scene, 1 covers it, 2 / 3 start the death fade after 3 / 4 s")
      .Method("ScreenBlood", &GameControll::ScreenBlood)
      .Note("1 pulses the blood overlay, 0 fades it");
}

namespace {

// A reference that resolves to nothing is skipped, so callers need no check of their own.
void SetActive(const platform::ObjectRef& obj, bool active) {
  if (platform::GameObject* o = obj.Get()) o->SetActive(active);
}

}  // namespace

platform::GameObject* GameControll::EnemyObject() const {
  Enemy* e = enemy.Get();
  return e ? &e->gameObject() : nullptr;
}

bool GameControll::EnemySeesPlayer() const {
  const Enemy* e = enemy.Get();
  return e && e->seePlayer;
}

// Visibility and lock move together: true gives a visible, unlocked pointer, false a hidden,
// locked one.
void GameControll::SetCursorFree(bool free) {
  engine().app().cursorVisible = free;
  engine().app().cursorLocked = !free;
}

void GameControll::Start() {
  // Takes the present count as the baseline; otherwise returns from before this level would pause
  // it in its first frame.
  seenForegroundReturns_ = engine().app().foregroundReturns();
  if (hideCursor) SetCursorFree(false);
  // The scale belongs to the engine, not the level. MainMenuExit does not restore it, so a level
  // left while paused would hand on 0, and the waits started below would not advance.
  engine().time().timeScale = 1;
  // The player stays locked and the enemy off until Respawn, kStartDelay seconds later, undoes
  // both.
  if (PlayerController* p = player.Get()) p->locked = true;
  if (platform::GameObject* e = EnemyObject()) e->SetActive(false);
  SetActive(pausePanel, false);
  if (platform::Animation* fade = fadeScreen.Get()) fade->Play(kStartFadeClip);
  ShowLifesCount();
  StartSequence(RespawnAfterDelay());

  platform::Preferences& store = engine().prefs();
  float volume = Read(store, prefs::kVolume);
  platform::Audio::SetListenerVolume(engine(), volume);
  if (platform::Slider* s = volumeSlider.Get()) s->SetValue(volume);
  float sensitivity = Read(store, prefs::kSensitivity);
  if (PlayerController* p = player.Get()) p->mouseSensetivity = sensitivity;
  if (platform::Slider* s = sensitivitySlider.Get()) s->SetValue(sensitivity);
  // These two controls are filled in without a change notification: showing a stored value is not
  // a new choice by the player.
  if (platform::Slider* s = brightnessSlider.Get()) s->SetValueWithoutNotify(Read(store, prefs::kBrightness));
  if (platform::Toggle* t = invertLookToggle.Get()) t->SetIsOnWithoutNotify(IsYes(store, prefs::kInvertLook));
  ApplyPictureAndLook();

  StartSequence(ShowAdsButtonLater());
}

void GameControll::ShowLifesCount() {
  platform::Animation* screen = lifesCountScreen.Get();
  if (!screen) return;
  // Switched on again each time, because RespawnAfterDelay switches the overlay off after each
  // showing.
  screen->gameObject().SetActive(true);
  screen->Play("LifesCount");
  UpdateLifesCountText();
}

void GameControll::UpdateLifesCountText() {
  platform::Animation* screen = lifesCountScreen.Get();
  if (!screen) return;
  // The count goes to the first child only; without that child or its Text the number is left as
  // it was and play goes on.
  if (platform::Transform* child = screen->transform().GetChild(0))
    if (auto* text = child->gameObject().GetComponent<platform::Text>())
      text->text = std::to_string(lifeCount);
}

Inventory* GameControll::PlayerInventory() const { return inventory.Get(); }

void GameControll::PlayerHid() {
  // The enemy is told only if it sees the player at this moment; hiding unseen gives nothing away.
  if (Enemy* e = enemy.Get(); e && e->seePlayer) e->SendHidePlace();
}

int GameControll::LivesLeft() const { return lifeCount; }

void GameControll::RestoreLives(int count) {
  // Taken as given, with no range check. A count below 2 makes the next death a game over.
  lifeCount = count;
  UpdateLifesCountText();
}

bool GameControll::PausePanelShown() const {
  const platform::GameObject* panel = pausePanel.Get();
  // False while the controls page stands in for the panel, even though paused is still true then.
  return panel && panel->activeInHierarchy();
}

void GameControll::Update() {
  UpdateDangerAmbient();
  // The button comes before the background check, so a pause it has just made is seen there and
  // left alone. In the opposite order, a press in the same frame would toggle the background's
  // pause off again.
  CheckPauseInput();
  PauseAfterBackground();
}

void GameControll::PauseAfterBackground() {
  uint64_t returns = engine().app().foregroundReturns();
  if (returns == seenForegroundReturns_) return;
  // Marked as seen before the panels are tested, so a return during a pause or an end panel is
  // used up and cannot pause the game later. Several returns between two frames count as one.
  seenForegroundReturns_ = returns;
  auto shown = [](const platform::ObjectRef& o) { return o.Get() && o.Get()->activeInHierarchy(); };
  // PauseGame toggles, so without the test of paused a return to an already paused game would
  // resume it.
  if (!paused && !shown(gameOverPanel) && !shown(gameWinPanel)) PauseGame();
}

void GameControll::UpdateDangerAmbient() {
  platform::AudioSource* ambient = dangerAmbient.Get();
  if (!ambient) return;
  float v = ambient->volume();
  float dt = engine().time().deltaTime;
  bool sees = EnemySeesPlayer();
  // From silence to full takes 1 / 0.5 = 2 s and back takes 1 / 0.125 = 8 s, so the danger sound
  // comes up quickly and lingers after the enemy loses sight of the player.
  if (sees && v < 1)
    ambient->SetVolume(v + 0.5f * dt);
  else if (!sees && v > 0)
    ambient->SetVolume(v - 0.125f * dt);
}

void GameControll::CheckPauseInput() {
  if (engine().input().GetButtonDown("Pause")) PauseGame();
}

void GameControll::PauseGame() {
  // Everything below follows from the flipped flag, so panel, time scale and pointer agree with
  // it. Code that wants a definite state must test paused before calling.
  paused = !paused;
  SetActive(pausePanel, paused);
  engine().time().timeScale = paused ? 0.0f : 1.0f;
  SetCursorFree(paused);
}

void GameControll::ConfigureApply() {
  platform::Preferences& store = engine().prefs();
  StoreSettings(
      store, {volumeSlider.Get(), sensitivitySlider.Get(), brightnessSlider.Get(), invertLookToggle.Get()});
  // Applied from the store rather than from the sliders, so the running level uses the same values
  // the next level start will read.
  platform::Audio::SetListenerVolume(engine(), Read(store, prefs::kVolume));
  if (PlayerController* p = player.Get()) p->mouseSensetivity = Read(store, prefs::kSensitivity);
  ApplyPictureAndLook();
}

void GameControll::ApplyPictureAndLook() {
  const platform::Preferences& store = engine().prefs();
  // Brightness is skipped when the engine has no renderer; the look setting below still applies.
  if (platform::Renderer* r = platform::Renderer::Of(engine()))
    r->SetBrightness(Read(store, prefs::kBrightness));
  if (PlayerController* p = player.Get()) p->invertLook = IsYes(store, prefs::kInvertLook);
}

void GameControll::GameWin() {
  SetActive(gameControllPanel, false);
  SetActive(gameWinPanel, true);
  if (PlayerController* p = player.Get()) p->gameObject().SetActive(false);
  if (platform::GameObject* e = EnemyObject()) e->SetActive(false);
  // A finished level leaves nothing to continue; GameOver clears the same flag.
  WriteLoggingFailure(engine().prefs(), prefs::kHasSaveGame, 0);
  // The win panel's button must be reachable with the mouse.
  SetCursorFree(true);
}

void GameControll::GameOver() {
  WriteLoggingFailure(engine().prefs(), prefs::kHasSaveGame, 0);
  // The enemy stops with the game, as at a win: switched off, its waits end.
  if (platform::GameObject* e = EnemyObject()) e->SetActive(false);
  SetActive(gameOverPanel, true);
  SetCursorFree(true);
}

void GameControll::MainMenuExit(int mode) {
  // The mode is also the value stored as "HasSaveGame" below, so anything but 0 or 1 is turned
  // away before it reaches the store.
  if (mode != 0 && mode != 1) return;
  WriteLoggingFailure(engine().prefs(), prefs::kHasSaveGame, mode);
  // The destination is written before the load begins, so it is already in the store when the next
  // scene starts.
  WriteLoggingFailure(engine().prefs(), prefs::kSceneName, "MainMenu");
  engine().scenes().LoadScene("LoadScene");
}

void GameControll::onclickBtnAds() {
  SetActive(btnAds, false);
  StartSequence(ShowPromotion());
  StartSequence(ShowAdsButtonLater());
  // Must follow the start of ShowPromotion, which reads the flag: the first press finds false and
  // gets zumbleworth_chapter_1, later presses find true and get zumbleworth_chapter_2.
  promotionShown = true;
}

platform::Sequence GameControll::ShowAdsButtonLater() {
  // This wait outlasts kPromotionTime on the same clock, so a promotion panel is gone at 7 s, well
  // before the button returns at 30 s to start another.
  co_await platform::wait(kAdsButtonDelay);
  SetActive(btnAds, true);
}

platform::Sequence GameControll::ShowPromotion() {
  // Decided when the press starts it, before the press marks the promotion shown.
  platform::ObjectRef panel = promotionShown ? zumbleworth_chapter_2 : zumbleworth_chapter_1;
  SetActive(panel, true);
  co_await platform::wait(kPromotionTime);
  // The local reference still holds the panel chosen at the start. Testing promotionShown again
  // here would pick the second panel after a first press and leave the first one on screen.
  SetActive(panel, false);
}

platform::Sequence GameControll::RespawnAfterDelay() {
  co_await platform::wait(kStartDelay);
  // The lives overlay goes just before play restarts; ShowLifesCount brings it back after the next
  // death.
  if (platform::Animation* screen = lifesCountScreen.Get()) screen->gameObject().SetActive(false);
  Respawn();
}

void GameControll::Respawn() {
  platform::GameObject* enemyObj = EnemyObject();
  // Start and GameOver leave the enemy switched off, so it is switched on before it is placed and
  // restarted.
  if (enemyObj) enemyObj->SetActive(true);
  PlayerController* p = player.Get();
  if (p) {
    // The look limits and the hiding place are reset before the new pose is given, so none of them
    // carries over from the last life.
    p->clampXaxis = {-90, 90};
    p->clampByY = false;
    p->hidePlace.Reset();
    // With no spawn point the player stays where he is, but is still unlocked below.
    if (platform::GameObject* spawn = playerSpawnPoint.Get()) {
      p->transform().SetPosition(spawn->transform().position());
      p->transform().SetRotation(spawn->transform().rotation());
    }
  }
  if (enemyObj)
    if (platform::GameObject* spawn = enemySpawnPoint.Get()) {
      enemyObj->transform().SetPosition(spawn->transform().position());
      enemyObj->transform().SetRotation(spawn->transform().rotation());
    }
  if (p) {
    // Control returns only once the pose is set, undoing the lock from Start.
    p->locked = false;
    p->lockedMovement = false;
    // The spawn point's rotation goes to the player's own transform. The camera keeps a local
    // rotation of its own, which would otherwise still hold the last tilt.
    if (platform::GameObject* cam = p->cameraTransform.Get())
      cam->transform().SetLocalRotation(platform::Quat::Identity());
    if (platform::Animation* camAnim = p->cameraAnimation.Get()) camAnim->Play(p->cameraIdleAnimName);
  }
  // Comes after the enemy is active and at its spawn point, so it restarts from there.
  if (Enemy* e = enemy.Get()) e->RestartEnemyStats();
  // A start fade longer than the start delay is still clearing at the first
  // respawn; the reveal from black would cover it again, a flash to black.
  platform::Animation* fade = fadeScreen.Get();
  // If the start clip lasted 4 s, the first respawn at 3 s would skip the reveal. After a death
  // the covering clip was played last, so the reveal runs.
  if (!fade || !fade->IsPlaying(kStartFadeClip)) ScreenFade(0);
}

void GameControll::ScreenFade(int mode) {
  platform::Animation* fade = fadeScreen.Get();
  switch (mode) {
    case 0:
      if (fade) fade->Play(fadeOutAnimName);
      break;
    case 1:
      if (fade) fade->Play(fadeInAnimName);
      break;
    case 2:
      // Returns at once while the sequence runs on. Each call starts a sequence of its own that
      // takes a life, so one death must make one call.
      StartSequence(DeathFade(3));
      break;
    case 3:
      StartSequence(DeathFade(4));
      break;
    default:
      break;
  }
}

void GameControll::ScreenBlood(int mode) {
  platform::Animation* blood = bloodScreen.Get();
  if (!blood) return;
  if (mode == 1)
    blood->Play(bloodPulsingAnimName);
  else if (mode == 0)
    blood->Play(bloodFadeAnimName);
}

// Traced for mode 2 with lives to spare: 3 s of waiting, the length of the covering clip, then 3 s
// of the lives overlay, so play resumes 6 s plus the clip after the call.
platform::Sequence GameControll::DeathFade(float killTime) {
  co_await platform::wait(killTime);
  if (platform::Animation* fade = fadeScreen.Get()) fade->Play(fadeInAnimName);
  StartSequence(LoseLife(fadeInAnimName));
}

// The clip name is taken by value, so the sequence owns its copy and does not depend on the
// caller's string.
platform::Sequence GameControll::LoseLife(std::string name) {
  // Asked for as the covering clip starts, before the wait for its length.
  RequestInterstitial();
  platform::Animation* fade = fadeScreen.Get();
  // Without a fade overlay there is no clip to wait for, and the sequence goes on with a wait of
  // 0.
  co_await platform::wait(fade ? fade->GetClipLength(name) : 0.0f);
  // lifeCount includes the life just lost. From 3, the first two deaths leave 2 and then 1; the
  // third finds 1 and ends the game without lowering the count.
  if (lifeCount < 2) {
    GameOver();
    co_return;
  }
  --lifeCount;
  ShowLifesCount();
  // Takes the same path as the level start: the lives overlay for kStartDelay seconds, then
  // Respawn.
  StartSequence(RespawnAfterDelay());
}

void GameControll::RequestInterstitial() {
  // A scene without an ad manager goes straight on.
  if (AdsManger* ads = AdsManger::Instance(engine())) ads->showInterstitial();
}

}  // namespace creak
