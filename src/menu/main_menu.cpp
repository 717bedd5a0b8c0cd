#include "menu/main_menu.h"

#include "ads/ads_manger.h"
#include "platform/ads/ad_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace creak {

namespace {

// Shows the stored value on `slider`, or shows and stores `fallback`.
void ShowStored(platform::Preferences& prefs, const char* key, float fallback, platform::Slider* slider) {
  float value = fallback;
  if (prefs.HasKey(key))
    value = prefs.GetFloat(key, fallback);
  else
    prefs.SetFloat(key, fallback);
  if (slider) slider->SetValueWithoutNotify(value);
}

}  // namespace

void MainMenu::Awake() {
  platform::Engine& e = engine();
  e.time().timeScale = 1;
  if (platform::Button* b = continueButton.Get()) b->interactable = false;
  platform::Preferences& prefs = e.prefs();
  ShowStored(prefs, "Sensitivity", kDefaultSensitivity, sensitivitySlider.Get());
  ShowStored(prefs, "Volume", kDefaultVolume, volumeSlider.Get());
  if (prefs.HasKey("HasSaveGame") && prefs.GetInt("HasSaveGame") == 1)
    if (platform::Button* b = continueButton.Get()) b->interactable = true;

  e.app().cursorVisible = true;
  e.app().cursorLocked = false;
  if (platform::GameObject* quit = quitButton.Get(); quit && !e.app().isDesktop) quit->SetActive(false);
  if (platform::AdServices* services = e.Get<platform::AdServices>())
    developerPageUrl = services->config().storePageUrl;
}

void MainMenu::RequestInterstitial() {
  if (AdsManger* ads = AdsManger::Instance.Get()) ads->showInterstitial();
}

void MainMenu::StartGame(int mode) {
  RequestInterstitial();
  if (mode == 0 || mode == 1) StartSequence(StartLevelLater(mode));
}

platform::Sequence MainMenu::StartLevelLater(int loadGame) {
  co_await platform::wait(kStartDelay);
  platform::Preferences& prefs = engine().prefs();
  prefs.SetString("SceneName", levelSceneName);
  prefs.SetInt("LoadGame", loadGame);
  engine().scenes().LoadScene(kLoadingSceneName);
}

void MainMenu::Configure() {
  platform::Preferences& prefs = engine().prefs();
  if (platform::Slider* s = volumeSlider.Get()) prefs.SetFloat("Volume", s->value());
  if (platform::Slider* s = sensitivitySlider.Get()) prefs.SetFloat("Sensitivity", s->value());
}

void MainMenu::QuitGame() {
  RequestInterstitial();
  platform::Status s = engine().app().OpenURL(developerPageUrl);
  if (!s.ok()) platform::Log("MainMenu: the store page does not open: " + s.message());
}

void MainMenu::CloseApp() { engine().app().quitRequested = true; }

}  // namespace creak
