// The scene loader: which scene it loads (the menu from the start scene,
// "SceneName" from the loading scene), its bar, and a "SceneName" that names
// nothing loadable, which lands in the main menu with one line logged.

#include "menu/scene_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/menu_fixture.h"
#include "platform/ui/image.h"

namespace creak::testing {
namespace {

// Checks the scene loader with a scene made of a bar and a loader, whose start flag is spliced
// into the JSON as a bare true or false. A test stores SceneName first, then loads this scene, as
// the loader picks its target during the load; it then steps single frames and reads the active
// scene, the recorded switches and the logs. Failing targets are made from unknown names or from
// scenes with an unknown component type.
std::string LoaderScene(bool isStartScene) {
  return std::string(R"({"scene": "Loading", "objects": [
    {"id": "bar", "components": [{"type": "Image", "fillAmount": 0}]},
    {"id": "loader", "components": [{"type": "SceneLoader", "isStartScene": )") +
         (isStartScene ? "true" : "false") + R"(, "mainMenuSceneName": "MainMenu",
      "loadingBar": {"object": "bar", "component": "Image"}}]}]})";
}

class SceneLoaderTest : public MenuTest {
 protected:
  // Clearing after the load keeps the entry into the loading scene itself out of Switches, so only
  // what the loader does next is listed.
  void LoadLoader(bool isStartScene) {
    engine_->Load(LoaderScene(isStartScene));
    events_->Clear();
  }
  const std::string& Active() { return engine().scenes().activeSceneName(); }
};

TEST_F(SceneLoaderTest, TheStartSceneLoadsTheMenuWhateverIsStored) {
  // Level is stored and loadable, so a start scene that read the key would visibly go to the wrong
  // place.
  EXPECT_TRUE(engine().prefs().SetString("SceneName", "Level").ok());
  LoadLoader(true);
  EXPECT_EQ(engine_->Object("loader").GetComponent<SceneLoader>()->sceneName, "MainMenu");
  engine_->Step(3, kMenuDt);
  EXPECT_EQ(Switches(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(Logs().empty());
}

TEST_F(SceneLoaderTest, TheLoadingSceneLoadsTheStoredScene) {
  EXPECT_TRUE(engine().prefs().SetString("SceneName", "Level").ok());
  LoadLoader(false);
  EXPECT_EQ(engine_->Object("loader").GetComponent<SceneLoader>()->sceneName, "Level");
  // The loader stays in its own scene for one frame with the bar at 0 and switches on the second.
  engine_->Step(1, kMenuDt);
  EXPECT_EQ(Active(), "Loading");
  EXPECT_EQ(engine_->Object("bar").GetComponent<platform::Image>()->fillAmount(), 0);
  engine_->Step(1, kMenuDt);
  EXPECT_EQ(Switches(), (std::vector<std::string>{"Level"}));
  EXPECT_TRUE(Logs().empty());
}

TEST_F(SceneLoaderTest, TheBarIsTheProgressOverThreeThousandthsWithinZeroToOne) {
  // No frame is stepped in this test, so the loader does not switch away and both references below
  // stay usable.
  LoadLoader(false);
  SceneLoader& loader = *engine_->Object("loader").GetComponent<SceneLoader>();
  platform::Image& bar = *engine_->Object("bar").GetComponent<platform::Image>();
  // Fill is progress / 0.003, capped at 1: 0.0015 gives 0.5, 0.00075 gives 0.25, and everything
  // from 0.003 up gives a full bar.
  const struct {
    float progress, fill;
  } cases[] = {{0, 0}, {0.0015f, 0.5f}, {0.00075f, 0.25f}, {0.003f, 1}, {0.0031f, 1}, {0.9f, 1}, {1, 1}};
  for (const auto& c : cases) {
    loader.ShowProgress(c.progress);
    EXPECT_NEAR(bar.fillAmount(), c.fill, 1e-5f) << "progress " << c.progress;
  }
}

TEST_F(SceneLoaderTest, ASceneNameThatLoadsNothingLandsInTheMainMenu) {
  const std::string levelFile = engine().scenes().Resolve("Level");
  struct Case {
    const char* what;
    std::string stored;
    const char* named;  // what the one log line must name
  };
  // The empty string stands for storing nothing, and the log then shows a pair of empty quotes.
  // The path case points into levelFile, which must outlive this table.
  const Case cases[] = {
      {"absent", "", "\"\""},
      {"a scene the build does not have", "Nowhere", "\"Nowhere\""},
      {"a file path, not a scene name", levelFile, levelFile.c_str()},
      {"a scene refused at load", "Broken", "\"Broken\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    // Broken is registered, so its name is found, but its unknown component type makes the load
    // fail. That is a later failure than Nowhere, with the same outcome.
    Scene("Broken",
          R"({"scene": "Broken", "objects": [{"id": "x", "components": [{"type": "NoSuchType"}]}]})");
    if (!c.stored.empty()) {
      EXPECT_TRUE(engine().prefs().SetString("SceneName", c.stored).ok());
    }
    LoadLoader(false);
    // Six frames leave room for the failed load and the fallback, and for a message repeated every
    // frame to show up.
    engine_->Step(6, kMenuDt);
    EXPECT_EQ(Active(), "MainMenu");
    // This one must stop the test on failure, since the lines below index the first log entry.
    ASSERT_EQ(Logs().size(), 1u) << "one line, not one per frame";
    EXPECT_NE(Logs()[0].find(c.named), std::string::npos) << Logs()[0];
    EXPECT_NE(Logs()[0].find("MainMenu"), std::string::npos) << Logs()[0];
  }
}

TEST_F(SceneLoaderTest, AMainMenuThatCannotLoadIsLoggedOnceAndNotRetried) {
  // Registering the name again replaces the good MainMenu that Make set up, so the fallback fails
  // too.
  Scene("MainMenu",
        R"({"scene": "MainMenu", "objects": [{"id": "x", "components": [{"type": "NoSuchType"}]}]})");
  EXPECT_TRUE(engine().prefs().SetString("SceneName", "Nowhere").ok());
  LoadLoader(false);
  // Thirty frames are half a second; a loader that retried each frame would leave far more than
  // two lines.
  engine_->Step(30, kMenuDt);
  EXPECT_EQ(Active(), "Loading");
  EXPECT_EQ(Logs().size(), 2u) << "the missing scene, then the menu that failed";
  EXPECT_TRUE(Switches().empty());
}

}  // namespace
}  // namespace creak::testing
