/*
 * Registers the main menu and the loading scene's component under the names scene files use.
 * Member pointers bind each name to a typed member, so removing a member breaks the build here.
 */
#include "menu/menu_types.h"

#include "menu/main_menu.h"
#include "menu/scene_loader.h"
#include "platform/core/type_registry.h"

namespace creak {

void RegisterMenuTypes(platform::TypeRegistry& registry) {
  // developerPageUrl is State because Awake takes it from the services' settings. StartGame takes
  // a mode, so its caller must supply a number.
  registry.Add<MainMenu>("MainMenu")
      .Field("levelSceneName", &MainMenu::levelSceneName)
      .Field("continueButton", &MainMenu::continueButton)
      .Field("volumeSlider", &MainMenu::volumeSlider)
      .Field("sensitivitySlider", &MainMenu::sensitivitySlider)
      .Field("quitButton", &MainMenu::quitButton)
      .State("developerPageUrl", &MainMenu::developerPageUrl)
      .Method("StartGame", &MainMenu::StartGame)
      .Method("Configure", &MainMenu::Configure)
      .Method("QuitGame", &MainMenu::QuitGame)
      .Method("CloseApp", &MainMenu::CloseApp);
  // sceneName is State: Awake works it out from the two fields and the stored preference.
  registry.Add<SceneLoader>("SceneLoader")
      .Field("isStartScene", &SceneLoader::isStartScene)
      .Field("mainMenuSceneName", &SceneLoader::mainMenuSceneName)
      .Field("loadingBar", &SceneLoader::loadingBar)
      .State("sceneName", &SceneLoader::sceneName);
}

}  // namespace creak
