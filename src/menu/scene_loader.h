#pragma once
// SceneLoader: the component of the two small loading scenes. In the start
// scene ("Main", the splash) it loads the main menu; in "LoadScene", through
// which every change between the menu and the level passes, it loads the
// scene named by the preference "SceneName". The load is asynchronous and
// its progress fills the loading bar (fill = progress / 0.003, kept within
// 0..1 by the image). The scene to load is chosen at creation.
//
// A "SceneName" that names no scene of the build (empty, a typo, a file
// path), or whose scene is refused when it loads, would leave the player on
// the loading bar for good: the loader logs one line naming the scene and
// why, and loads the main menu instead. Only registered scene names load:
// a stored text never chooses a file. Should the main menu itself fail, the
// loader logs it and stays.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/image.h"

namespace creak {

class SceneLoader : public platform::Component {
 public:
  bool isStartScene = false;
  std::string sceneName;
  std::string mainMenuSceneName = "MainMenu";
  platform::Ref<platform::Image> loadingBar;

  /// The progress that shows as a full bar.
  static constexpr float kFullBarProgress = 0.003f;

  /// Shows `progress` (0..1) on the bar: full from kFullBarProgress on.
  void ShowProgress(float progress);

  void Awake() override;
  void Start() override;

 private:
  platform::Sequence LoadScene();
};

}  // namespace creak
