/*
 * Connects the menu's controls to the stored preferences and to the scene switch. Awake copies the
 * preferences into the controls, Configure writes the controls back, and moving the volume slider
 * changes only the music until then. Starting a game leaves its choice in the preferences, where
 * the loading scene and the level can read it, because the menu itself does not survive the
 * switch. Most controls are looked up through references that may be empty, and each use allows
 * for that.
 */
#include "menu/main_menu.h"

#include "ads/ads_manger.h"
#include "persistence/preference_keys.h"
#include "persistence/settings_controls.h"
#include "platform/ads/ad_services.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"

namespace creak {

CREAK_COMPONENT(MainMenu) {
  component.Field("levelSceneName", &MainMenu::levelSceneName)
      .Note("the level a game starts in")
      .Field("continueButton", &MainMenu::continueButton)
      .Note("interactable only while \"HasSaveGame\" is 1")
      .Field("volumeSlider", &MainMenu::volumeSlider)
      .Note("0 to 1, shows \"Volume\"")
      .Field("sensitivitySlider", &MainMenu::sensitivitySlider)
      .Note("shows \"Sensitivity\"")
      .Field("brightnessSlider", &MainMenu::brightnessSlider)
      .Note("shows \"Brightness\", 0.5 to 2; optional")
      .Field("invertLookToggle", &MainMenu::invertLookToggle)
      .Note("shows \"InvertLook\"; optional")
      .Field("quitButton", &MainMenu::quitButton)
      .Note("closes the app; hidden on a phone; optional")
      .Field("musicSource", &MainMenu::musicSource)
      .Note("the menu's music; plays at the stored \"Volume\"; optional")
      .State("developerPageUrl", &MainMenu::developerPageUrl)
      .Note("the store page address: the services' storePageUrl setting")
      .Method("StartGame", &MainMenu::StartGame)
      .Note("an interstitial, then 0 starts a new game and 1 continues")
      .Method("Configure", &MainMenu::Configure)
      .Note(
          "stores the sliders and the toggle as \"Volume\", \"Sensitivity\", \"Brightness\" and "
          "\"InvertLook\"")
      .Method("QuitGame", &MainMenu::QuitGame)
      .Note("an interstitial, then the store page; the app keeps running")
      .Method("CloseApp", &MainMenu::CloseApp)
      .Note("ends the app (the desktop's quit button)")
      .Method("VolumeChanged", &MainMenu::VolumeChanged)
      .Note("the volume slider moved: the music follows it (stored by Configure)");
}

namespace {

// Shows the stored value on `slider`, or shows and stores the key's default.
void ShowStored(platform::Preferences& store, FloatPreference key, platform::Slider* slider) {
  // Runs even without a slider, so the default is stored for other readers of the key as well.
  if (!store.HasKey(key.name)) WriteLoggingFailure(store, key, key.defaultValue);
  // Set without notifying, so that showing a stored value does not run the slider's change handler
  // as if the player had moved it.
  if (slider) slider->SetValueWithoutNotify(Read(store, key));
}

}  // namespace

void MainMenu::Awake() {
  platform::Engine& e = engine();
  // A level may have left time stopped. StartLevelLater waits in scaled time, so with a scale of 0
  // its wait would not end.
  e.time().timeScale = 1;
  // Off first and switched on again below only if a save exists, so a button enabled in the scene
  // cannot offer a game that is not there.
  if (platform::Button* b = continueButton.Get()) b->interactable = false;
  platform::Preferences& store = e.prefs();
  ShowStored(store, prefs::kSensitivity, sensitivitySlider.Get());
  ShowStored(store, prefs::kVolume, volumeSlider.Get());
  // Read after ShowStored has filled in a missing key, so the music and the slider start from the
  // same value.
  if (platform::AudioSource* music = musicSource.Get()) music->SetVolume(Read(store, prefs::kVolume));
  if (platform::Slider* s = brightnessSlider.Get()) s->SetValueWithoutNotify(Read(store, prefs::kBrightness));
  if (platform::Toggle* t = invertLookToggle.Get()) t->SetIsOnWithoutNotify(IsYes(store, prefs::kInvertLook));
  if (IsYes(store, prefs::kHasSaveGame))
    if (platform::Button* b = continueButton.Get()) b->interactable = true;

  e.app().cursorVisible = true;
  e.app().cursorLocked = false;
  // Hides the whole object rather than disabling a button, so nothing of it stays visible off the
  // desktop.
  if (platform::GameObject* quit = quitButton.Get(); quit && !e.app().isDesktop) quit->SetActive(false);
  // Without ad services developerPageUrl keeps the value it already has.
  if (platform::AdServices* services = e.Get<platform::AdServices>())
    developerPageUrl = services->config().storePageUrl;
}

// Does nothing when no ad manager exists, so the menu also works without ads. Callers do not wait
// for a result.
void MainMenu::RequestInterstitial() {
  if (AdsManger* ads = AdsManger::Instance(engine())) ads->showInterstitial();
}

// The delay starts at once and does not depend on whether an ad appears or when it closes.
void MainMenu::StartGame(int mode) {
  RequestInterstitial();
  if (mode == 0 || mode == 1) StartSequence(StartLevelLater(mode));
}

// Both modes load levelSceneName; a continue differs from a new game only in the 1 stored as the
// load flag.
platform::Sequence MainMenu::StartLevelLater(int loadGame) {
  co_await platform::wait(kStartDelay);
  platform::Preferences& store = engine().prefs();
  // Both keys must be written before the switch: SceneLoader reads the scene name in its Awake. A
  // failed write is logged and the switch still goes ahead, so the loader would then see the
  // earlier value.
  WriteLoggingFailure(store, prefs::kSceneName, levelSceneName);
  WriteLoggingFailure(store, prefs::kLoadGame, loadGame);
  engine().scenes().LoadScene(kLoadingSceneName);
}

// The controls are passed by position, and the first three are all sliders, so swapping two of
// them would still compile but store values under the wrong keys. Absent controls are passed as
// null.
void MainMenu::Configure() {
  StoreSettings(engine().prefs(), {volumeSlider.Get(), sensitivitySlider.Get(), brightnessSlider.Get(),
                                   invertLookToggle.Get()});
}

void MainMenu::QuitGame() {
  RequestInterstitial();
  // Failing to open the page is only logged; the menu stays usable.
  platform::Status s = engine().app().OpenURL(developerPageUrl);
  if (!s.ok()) Log("MainMenu: the store page does not open: " + s.message());
}

// Only raises a flag and returns, so the caller's code still runs on.
void MainMenu::CloseApp() { engine().app().quitRequested = true; }

// Needs both the source and the slider; with either one absent the music keeps its volume.
void MainMenu::VolumeChanged() {
  platform::AudioSource* music = musicSource.Get();
  platform::Slider* slider = volumeSlider.Get();
  if (music && slider) music->SetVolume(slider->value());
}

}  // namespace creak
