/*
 * Picks a scene name at Awake, then runs a sequence from Start that loads it and updates the bar
 * once a frame. If the scene is unknown or refused, the main menu is tried instead.
 */
#include "menu/scene_loader.h"

#include "persistence/preference_keys.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace creak {

CREAK_COMPONENT(SceneLoader) {
  component.Field("isStartScene", &SceneLoader::isStartScene)
      .Note("in the start scene the stored \"SceneName\" is ignored")
      .Field("mainMenuSceneName", &SceneLoader::mainMenuSceneName)
      .Field("loadingBar", &SceneLoader::loadingBar)
      .Note("its fill is the load progress / 0.003, kept within 0..1 by the image; optional")
      .State("sceneName", &SceneLoader::sceneName)
      .Note("the scene being loaded, chosen at creation");
}

void SceneLoader::Awake() {
  // The start scene goes to the menu whatever an earlier session stored; otherwise the name is the
  // one MainMenu wrote before switching here.
  sceneName = isStartScene ? mainMenuSceneName : Read(engine().prefs(), prefs::kSceneName);
}

void SceneLoader::Start() { StartSequence(LoadScene()); }

void SceneLoader::ShowProgress(float progress) {
  // The image keeps its fill within 0..1.
  if (platform::Image* bar = loadingBar.Get()) bar->SetFillAmount(progress / kFullBarProgress);
}

platform::Sequence SceneLoader::LoadScene() {
  platform::SceneManager& scenes = engine().scenes();
  // A copy, so the fallback can change the target while sceneName keeps the original choice.
  std::string target = sceneName;
  if (!scenes.IsRegistered(target)) {
    platform::Log("SceneLoader: there is no scene \"" + target + "\"; loading the main menu \"" +
                  mainMenuSceneName + "\" instead");
    target = mainMenuSceneName;
  }
  // Runs at most twice: a refused target is replaced by the menu, and a refused menu ends the
  // sequence.
  for (;;) {
    std::shared_ptr<platform::AsyncOperation> op = scenes.LoadSceneAsync(target);
    while (!op->isDone) {
      ShowProgress(op->progress);
      // Yields until the next frame; without it this loop would block the engine and the load
      // could not advance on screen.
      co_await platform::next_frame();
    }
    // Done and still here: the scene was refused.
    if (target == mainMenuSceneName) {
      platform::Log("SceneLoader: " + op->error);
      co_return;
    }
    platform::Log("SceneLoader: " + op->error + "; loading the main menu \"" + mainMenuSceneName +
                  "\" instead");
    target = mainMenuSceneName;
  }
}

}  // namespace creak
