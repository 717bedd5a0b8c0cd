// Saving in the Greybox level and continuing it, through the headless
// runner as a player's session would: the file and the preferences on disk,
// then the door and the lives as they were.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "persistence/save_test_fixture.h"
#include "platform/storage/preferences.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

std::string RunScript(RunOptions options, const std::string& script) {
  std::string scriptFile = options.dataDir + ".script.txt";
  std::ofstream(scriptFile) << script;
  options.inputFile = scriptFile;
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
  return out.str();
}

bool HasLine(const std::string& out, const std::string& fragment) {
  return out.find(fragment) != std::string::npos;
}

TEST(SaveRunnerTest, SaveAndExitThenContinueBringsTheDoorBack) {
  std::string dir = FreshFolder("runner");
  RunOptions options;
  options.headless = true;
  options.scene = "Greybox";
  options.dataDir = dir + "/data";
  options.seconds = 1.5f;
  options.offline = true;
  const std::string savePath = options.dataDir + "/save.xml";

  // Pause, unlock and open the exit door towards side B, save and exit.
  std::string out = RunScript(options,
                              "0.1 press Pause\n"
                              "0.3 call exit_door Door UnlockDoor\n"
                              "0.4 call exit_door Door InteractDoor 1\n"
                              "1.0 click btn_save\n");
  EXPECT_TRUE(HasLine(out, R"({"t":1.0,"log":")" + savePath + R"("})")) << out;
  std::string text;
  ASSERT_TRUE(platform::Storage::ReadFile(savePath, text).ok());
  EXPECT_NE(text.find(R"(<instance id="2" locked="false" state="2" locks="0" />)"), std::string::npos)
      << text;
  platform::Preferences prefs;
  ASSERT_TRUE(prefs.Open(options.dataDir).ok());
  EXPECT_EQ(prefs.GetInt("HasSaveGame"), 1);
  EXPECT_EQ(prefs.GetString("SceneName"), "MainMenu");

  // Continue, as the menu starts it.
  ASSERT_TRUE(prefs.SetInt("LoadGame", 1).ok());
  out = RunScript(options,
                  "0 dump exit_door.Door\n"
                  "0 dump exit_door.Animation\n"
                  "0 dump lives_text.Text.text\n"
                  "0 dump game.GameControll.lifeCount\n");
  EXPECT_TRUE(HasLine(out, R"({"t":0.0,"log":"GameLoaded!"})")) << out;
  auto dumps = Dumps(out);
  ASSERT_EQ(dumps["exit_door.Door"].size(), 1u) << out;
  const platform::Value& door = dumps["exit_door.Door"][0];
  EXPECT_EQ(door.Find("state")->ToJson(), "2");
  EXPECT_EQ(door.Find("locked")->ToJson(), "false");
  EXPECT_NE(dumps["exit_door.Animation"][0].ToJson().find("\"OpenB\""), std::string::npos)
      << dumps["exit_door.Animation"][0].ToJson();
  EXPECT_EQ(dumps["lives_text.Text.text"][0].ToJson(), "\"3\"");
  EXPECT_EQ(dumps["game.GameControll.lifeCount"][0].ToJson(), "3");
}

}  // namespace
}  // namespace creak::testing
