// The whole way a player goes, headless, by clicking the buttons: the app
// opens on Start, the splash goes on to the menu, a new game is played,
// paused, saved and left for the menu, which offers continue; the settings
// are changed there, the continue brings the saved level back with them,
// every life is lost, the menu comes back with continue off, and the quit
// button ends the app.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/core/value.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

using platform::Value;

std::string FreshDir(const std::string& name) {
  std::string d = ::testing::TempDir() + "/creak_" + name;
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

struct RunOutput {
  std::string out;
  std::vector<std::pair<double, std::string>> scenes;  // time, scene
  std::vector<std::string> logs;
  std::vector<std::string> errors;
  double lastTime = 0;
};

RunOutput RunScript(const std::string& dir, const std::string& script, float seconds) {
  std::ofstream(dir + "/script.txt") << script;
  RunOptions o;
  o.headless = true;
  o.seconds = seconds;
  o.dataDir = dir + "/data";
  o.inputFile = dir + "/script.txt";
  std::ostringstream out, err;
  int rc = RunHeadless(o, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  RunOutput r;
  r.out = out.str();
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    Value v;
    if (!Value::ParseJson(line, v).ok()) continue;
    double t = v.Find("t") ? v.Find("t")->AsNumber() : 0;
    r.lastTime = t;
    if (const Value* s = v.Find("scene")) r.scenes.push_back({t, s->AsString()});
    if (const Value* l = v.Find("log")) r.logs.push_back(l->AsString());
    if (const Value* e = v.Find("error")) r.errors.push_back(e->AsString());
  }
  return r;
}

std::vector<std::string> Names(const RunOutput& r) {
  std::vector<std::string> out;
  for (const auto& [t, name] : r.scenes) out.push_back(name);
  return out;
}

// The time the `n`-th switch to `scene` happened (0-based), or -1.
double SwitchTime(const RunOutput& r, const std::string& scene, int n = 0) {
  for (const auto& [t, name] : r.scenes)
    if (name == scene && n-- == 0) return t;
  return -1;
}

TEST(WholeWayTest, FromStartThroughASaveAndAContinueToQuit) {
  const std::string dir = FreshDir("whole_way");
  // Menu at ~1.03 s. A level entered at time L starts play at L + 3 s; a
  // strike fades 3 s later and takes the life 1.5 s after that, and the
  // respawn follows 3 s later: 7.5 s per life.
  std::ostringstream s;
  s << "1.5  dump btn_continue.Button.interactable\n"
       "1.5  dump volume_slider.Slider.value\n"
       "1.5  dump sensitivity_slider.Slider.value\n"
       "1.6  click btn_new_game\n"
       // The level from ~3.6 s: walk, open the study door, lose a life.
       "7.0  axis Vertical 1\n"
       "7.5  axis Vertical 0\n"
       "7.6  dump player.Transform.position\n"
       "7.7  call study_door/door Door UnlockDoor\n"
       "7.8  call study_door/door Door InteractDoor 1\n"
       "8.0  call player PlayerController CatchPlayer 1 none\n"
       "8.0  call player PlayerController CatchPlayer 2 none\n"
       // Back in play at ~15.5 s: pause, save and exit.
       "16.0 press Pause\n"
       "16.1 dump game.GameControll.paused\n"
       "16.1 dump game.GameControll.lifeCount\n"
       "16.5 click btn_save\n"
       // The menu: continue is on. The sliders' tracks run from x 670 to
       // 1050 (volume at y 340, sensitivity at y 455): taps at 40% and 80%.
       "17.5 dump btn_continue.Button.interactable\n"
       "17.6 pointer down 822 340\n"
       "17.62 pointer up 822 340\n"
       "17.64 pointer down 974 455\n"
       "17.66 pointer up 974 455\n"
       "17.68 dump volume_slider.Slider.value\n"
       "17.68 dump sensitivity_slider.Slider.value\n"
       "17.7 click btn_apply\n"
       "17.8 click btn_continue\n"
       // The level again from ~19.8 s, as it was saved, with the settings.
       "19.9 dump study_door/door.Door\n"
       "19.9 dump game.GameControll.lifeCount\n"
       "23.0 dump player.PlayerController.mouseSensetivity\n"
       "23.0 dump volume_slider.Slider.value\n";
  // The two lives left, lost: one strike per 7.5 s.
  for (double at : {23.5, 31.5})
    s << at << " call player PlayerController CatchPlayer 1 none\n"
      << at << " call player PlayerController CatchPlayer 2 none\n";
  s << "37.0 dump game_over_panel\n"
       "37.2 click btn_game_over_menu\n"
       "39.0 dump btn_continue.Button.interactable\n"
       "39.5 click btn_quit\n";
  RunOutput r = RunScript(dir, s.str(), 60);
  EXPECT_TRUE(r.errors.empty()) << r.errors.front();

  EXPECT_EQ(Names(r),
            (std::vector<std::string>{"Start", "Main", "MainMenu", "LoadScene", "House", "LoadScene",
                                      "MainMenu", "LoadScene", "House", "LoadScene", "MainMenu"}))
      << r.out;
  EXPECT_NEAR(SwitchTime(r, "Main"), 1.0, 0.05) << "the start scene takes one second";
  EXPECT_NEAR(SwitchTime(r, "LoadScene"), 3.6, 0.05) << "a new game waits two seconds";
  EXPECT_NEAR(SwitchTime(r, "LoadScene", 2), 19.8, 0.05) << "so does a continue";
  EXPECT_EQ(std::count(r.logs.begin(), r.logs.end(), "GameLoaded!"), 1) << "only the continue restores";

  auto dumps = Dumps(r.out);
  const auto& continueOn = dumps["btn_continue.Button.interactable"];
  ASSERT_EQ(continueOn.size(), 3u);
  EXPECT_FALSE(continueOn[0].AsBool()) << "first run";
  EXPECT_TRUE(continueOn[1].AsBool()) << "after the save";
  EXPECT_FALSE(continueOn[2].AsBool()) << "after the game over";
  EXPECT_EQ(dumps["sensitivity_slider.Slider.value"].at(0).AsNumber(), 50) << "first run";
  EXPECT_EQ(dumps["volume_slider.Slider.value"].at(0).AsNumber(), 1);
  EXPECT_TRUE(dumps["game.GameControll.paused"].at(0).AsBool());
  // The House's player wakes at x 2 facing east.
  EXPECT_GT(dumps["player.Transform.position"].at(0).AsArray().at(0).AsNumber(), 2.1) << "the player walked";

  // The continued level is the saved one.
  const auto& lives = dumps["game.GameControll.lifeCount"];
  ASSERT_EQ(lives.size(), 2u);
  EXPECT_EQ(lives[0].AsInt(), 2) << "one life lost before the save";
  EXPECT_EQ(lives[1].AsInt(), lives[0].AsInt());
  const Value& door = dumps["study_door/door.Door"].at(0);
  EXPECT_EQ(door.Find("state")->AsInt(), 2);
  EXPECT_FALSE(door.Find("locked")->AsBool());

  // The menu's settings, in the level.
  const double volume = dumps["volume_slider.Slider.value"].at(1).AsNumber();
  const double sensitivity = dumps["sensitivity_slider.Slider.value"].at(1).AsNumber();
  EXPECT_NEAR(volume, 0.4, 0.01);
  EXPECT_NEAR(sensitivity, 80.2, 0.1);
  EXPECT_FLOAT_EQ(dumps["player.PlayerController.mouseSensetivity"].at(0).AsNumber(), sensitivity);
  EXPECT_FLOAT_EQ(dumps["volume_slider.Slider.value"].at(2).AsNumber(), volume) << "the level's own slider";

  EXPECT_TRUE(dumps["game_over_panel"].at(0).Find("active")->AsBool());
  EXPECT_LT(r.lastTime, 41) << "the quit button ended the run";

  platform::Preferences prefs;
  ASSERT_TRUE(prefs.Open(dir + "/data").ok());
  EXPECT_EQ(prefs.GetInt("HasSaveGame", -1), 0);
  EXPECT_EQ(prefs.GetInt("LoadGame", -1), 1);
  EXPECT_EQ(prefs.GetString("SceneName"), "MainMenu");
  EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), volume);
  EXPECT_FLOAT_EQ(prefs.GetFloat("Sensitivity"), sensitivity);
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/save.xml")) << "a game over keeps the file";
}

TEST(WholeWayTest, AnAdThatStaysHoldsTheGameUntilEscapeClosesIt) {
  const std::string dir = FreshDir("ad_stays");
  // Every ad stays up for 30 s unless it is closed.
  std::string services;
  ASSERT_TRUE(
      platform::Storage::ReadFile(std::string(CREAK_SOURCE_DIR) + "/assets/config/services.json", services)
          .ok());
  for (size_t at; (at = services.find("\"showSeconds\": 0")) != std::string::npos;)
    services.replace(at, 16, "\"showSeconds\": 30");
  std::ofstream(dir + "/services.json") << services;
  std::ofstream(dir + "/script.txt") << "1.5 click btn_new_game\n"
                                        "2.0 dump btn_new_game\n"
                                        "2.5 click btn_new_game\n"
                                        "4.0 key escape\n"
                                        "4.0 press Pause\n"
                                        "4.0 press Cancel\n";
  RunOptions o;
  o.headless = true;
  o.seconds = 8;
  o.dataDir = dir + "/data";
  o.inputFile = dir + "/script.txt";
  o.servicesFile = dir + "/services.json";
  o.recordFile = dir + "/recording.txt";
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  // What was pressed under the ad is in the recording: a replay closes it too.
  RunOptions replay = o;
  replay.recordFile.clear();
  replay.inputFile = dir + "/recording.txt";
  replay.dataDir = dir + "/replay";
  std::ostringstream replayed, replayErr;
  ASSERT_EQ(RunHeadless(replay, replayed, replayErr), 0) << replayErr.str();
  // The recording's lines are numbered from its header, so error lines name
  // other line numbers.
  const std::regex lineNumber("\"line [0-9]+: ");
  EXPECT_EQ(std::regex_replace(replayed.str(), lineNumber, "\"line N: "),
            std::regex_replace(out.str(), lineNumber, "\"line N: "));
  RunOutput r;
  double hiddenAt = -1;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    Value v;
    if (!Value::ParseJson(line, v).ok()) continue;
    double t = v.Find("t")->AsNumber();
    if (const Value* sc = v.Find("scene")) r.scenes.push_back({t, sc->AsString()});
    if (const Value* e = v.Find("error")) r.errors.push_back(e->AsString());
    if (const Value* ad = v.Find("ad"); ad && ad->AsString() == "hidden") hiddenAt = t;
  }
  // Under the ad the menu cannot be clicked and a dump still reads it;
  // Escape closes the ad.
  ASSERT_EQ(r.errors.size(), 1u) << out.str();
  EXPECT_NE(r.errors[0].find("an ad covers the game"), std::string::npos) << r.errors[0];
  EXPECT_EQ(Dumps(out.str())["btn_new_game"].size(), 1u);
  EXPECT_NEAR(hiddenAt, 4.0, 0.05) << out.str();
  // The menu's two seconds are game time: they run once the ad is gone.
  EXPECT_NEAR(SwitchTime(r, "LoadScene"), 4.0 + 2.0, 0.1) << out.str();
  EXPECT_EQ(Names(r).back(), "House");
}

TEST(WholeWayTest, AStoredSceneNameThatNamesNothingLandsInTheMenu) {
  const std::string dir = FreshDir("unknown_scene");
  {
    std::filesystem::create_directories(dir + "/data");
    platform::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir + "/data").ok());
    ASSERT_TRUE(prefs.SetString("SceneName", "Attic").ok());
  }
  std::ofstream(dir + "/script.txt") << "";
  RunOptions o;
  o.headless = true;
  o.seconds = 1;
  o.scene = "LoadScene";
  o.dataDir = dir + "/data";
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  RunOutput r;
  std::istringstream lines(out.str());
  int logs = 0;
  for (std::string line; std::getline(lines, line);) {
    Value v;
    if (!Value::ParseJson(line, v).ok()) continue;
    if (const Value* sc = v.Find("scene")) r.scenes.push_back({0, sc->AsString()});
    if (const Value* l = v.Find("log"); l && l->AsString().find("\"Attic\"") != std::string::npos) ++logs;
  }
  EXPECT_EQ(Names(r), (std::vector<std::string>{"LoadScene", "MainMenu"}));
  EXPECT_EQ(logs, 1);
}

}  // namespace
}  // namespace creak::testing
