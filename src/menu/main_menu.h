#pragma once
// MainMenu: the main menu scene's component. It starts a new game or
// continues the saved one through the loading scene, shows and stores the
// volume and look sensitivity settings, opens the maker's store page and,
// on a desktop, closes the app (its quit button is hidden on a phone, where
// the system closes apps). The store page is the services' storePageUrl
// setting.
//
// Bound by name (UI buttons; nothing calls them in code):
//   StartGame(mode)  asks the ad manager for an interstitial, then mode 0
//                    starts a new game and mode 1 continues; any other mode
//                    does nothing more
//   Configure()      stores the sliders and the toggle as "Volume",
//                    "Sensitivity", "Brightness" and "InvertLook" (the
//                    level applies them when it starts)
//   QuitGame()       asks for an interstitial, then opens the store page;
//                    the app keeps running
//   CloseApp()       ends the app (the desktop's quit button)
//   VolumeChanged()  the volume slider's onValueChanged: the music follows
//                    the slider at once (nothing is stored until Configure)
//
// The menu's music (musicSource, optional) plays at the stored "Volume" as
// its own volume, and at the slider's value while the slider moves. The
// listener volume is left alone: the level applies the stored settings when
// it starts.
//
// At creation, before the first frame: the time scale is 1, continue is made
// non-interactable, the sliders show the stored "Volume" and "Sensitivity"
// (storing the defaults, 1 and 50, when absent), the music takes the shown
// volume, the brightness slider and the invert-look toggle show
// "Brightness" and "InvertLook" (their defaults, 1 and off, are not
// stored), continue becomes
// interactable if "HasSaveGame" is 1, and the pointer is free and visible
// (a level may have captured it).
// A new game or a continue waits 2 s of scaled time, then writes
// "SceneName" = levelSceneName and "LoadGame" = 0 or 1 and loads
// "LoadScene" in place of the menu. Every press starts its own wait; the
// first switch ends the menu together with any wait still running.

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace creak {

class MainMenu : public platform::Component {
 public:
  std::string levelSceneName = "Greybox";
  platform::Ref<platform::Button> continueButton;
  platform::Ref<platform::Slider> volumeSlider;
  platform::Ref<platform::Slider> sensitivitySlider;
  platform::Ref<platform::Slider> brightnessSlider;  // optional
  platform::Ref<platform::Toggle> invertLookToggle;  // optional
  platform::ObjectRef quitButton;
  platform::Ref<platform::AudioSource> musicSource;
  std::string developerPageUrl;

  static constexpr float kStartDelay = 2.0f;  // seconds from the press to the loading scene
  static constexpr const char* kLoadingSceneName = "LoadScene";

  void StartGame(int mode);
  void Configure();
  void QuitGame();
  void CloseApp();
  void VolumeChanged();

  void Awake() override;

 private:
  /// Shared by the new game (loadGame 0) and the continue (1).
  platform::Sequence StartLevelLater(int loadGame);
  void RequestInterstitial();
};

}  // namespace creak
