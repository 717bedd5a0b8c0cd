// The level's session: start and respawn, pause, the danger ambience,
// settings, the ends of the level, the ads button and the death sequence.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ads/ads_manger.h"
#include "platform/audio/audio.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenarios/engine/ads_fixture.h"
#include "scenarios/engine/scene_files.h"
#include "scenarios/session_test_util.h"

namespace creak::testing {
namespace {

using platform::InputEvent;
using platform::Vec3;

// Returned as text, not as a number, so the tests compare with strings such as "3", exactly as the
// screen shows them.
std::string LivesText(TestEngine& t) { return t.Object("lives_text").GetComponent<platform::Text>()->text; }

TEST_F(SessionTest, LevelStartsLockedAndRespawnsAfterThreeSeconds) {
  // The player starts away from the spawn point and the spawn is turned by 90 degrees, so the
  // position and yaw checks after the wait prove that the respawn really moved and turned the
  // player.
  level.SetObjectKey("player", "position", LevelScene::Parse("[5, 1, 5]"));
  level.SetObjectKey("player_spawn", "rotation", LevelScene::Parse("[0, 90, 0]"));
  Load();
  t.Step();
  EXPECT_TRUE(player()->locked);
  EXPECT_FALSE(Active("enemy"));
  EXPECT_FALSE(Active("pause_panel"));
  EXPECT_TRUE(Active("lives_screen"));
  EXPECT_EQ(LivesText(t), "3");
  EXPECT_EQ(Playing("fade_screen"), "Fade");
  EXPECT_EQ(Playing("lives_screen"), "LifesCount");

  // RunUntil takes an absolute game time, not a duration. The two calls stand 0.05 s before and
  // after the 3 s mark, so a respawn that comes early or late by more than that fails.
  RunUntil(2.95);
  EXPECT_TRUE(player()->locked);
  EXPECT_TRUE(Active("lives_screen"));

  RunUntil(3.05);
  EXPECT_FALSE(player()->locked);
  EXPECT_FALSE(player()->lockedMovement);
  EXPECT_FALSE(Active("lives_screen"));
  EXPECT_TRUE(Active("enemy"));
  EXPECT_EQ(Playing("fade_screen"), "FadeOut");
  EXPECT_EQ(Playing("player_camera"), "Idle");
  Vec3 p = t.Object("player").transform().position();
  EXPECT_NEAR(p.x, 0, 0.05);
  EXPECT_NEAR(p.z, 0, 0.05);
  EXPECT_NEAR(t.Object("player").transform().eulerAngles().y, 90, 0.1);
  EXPECT_NEAR(t.Object("enemy").transform().position().z, 8, 1e-4);
  EXPECT_NEAR(t.Object("enemy").transform().eulerAngles().y, 180, 0.1);
}

TEST_F(SessionTest, RespawnUndoesHidePlaceLimitsAndPitch) {
  Load();
  RunUntil(3.1);
  PlayerController* p = player();
  // Each value set here differs from the one expected after the respawn: the limits are narrowed
  // from -90..90 to -20..20, the flags are on and the camera is pitched by -30 degrees.
  p->clampXaxis = {-20, 20};
  p->clampByY = true;
  p->lockedMovement = true;
  t.Object("player_camera").transform().SetLocalEulerAngles({-30, 0, 0});
  // No frame runs between this call and the checks, so the reset has to happen inside Respawn
  // itself. The camera must be back at exactly no rotation, not easing towards it.
  game()->Respawn();
  EXPECT_EQ(p->clampXaxis, (platform::Vec2{-90, 90}));
  EXPECT_FALSE(p->clampByY);
  EXPECT_FALSE(p->hidePlace);
  EXPECT_FALSE(p->lockedMovement);
  EXPECT_EQ(t.Object("player_camera").transform().localRotation(), platform::Quat::Identity());
}

TEST_F(SessionTest, PauseTogglesOncePerPressAndFreezesTheStartWait) {
  // With hideCursor on, play starts with the pointer hidden and locked. That gives the pause
  // something to undo and the resume something to restore.
  level.Set("game", "GameControll", "hideCursor", true);
  Load();
  t.Step();
  EXPECT_FALSE(t.engine().app().cursorVisible);
  EXPECT_TRUE(t.engine().app().cursorLocked);
  RunUntil(1.0);

  // An even number of frames matters here: if a held button toggled on every frame, 30 toggles
  // would end unpaused and the check for paused would fail.
  Queue(InputEvent::Kind::Hold, "Pause");
  t.Step(30);  // held for half a second: one toggle
  EXPECT_TRUE(game()->paused);
  EXPECT_TRUE(Active("pause_panel"));
  EXPECT_EQ(t.engine().time().timeScale, 0);
  EXPECT_TRUE(t.engine().app().cursorVisible);
  EXPECT_FALSE(t.engine().app().cursorLocked);

  // The release ends the hold, so the Press queued further down counts as a new press and resumes
  // the game.
  Queue(InputEvent::Kind::Release, "Pause");
  t.Step(600);  // ten paused seconds: the 3 s start wait does not advance
  EXPECT_TRUE(player()->locked);
  EXPECT_TRUE(Active("lives_screen"));

  Queue(InputEvent::Kind::Press, "Pause");
  t.Step();
  EXPECT_FALSE(game()->paused);
  EXPECT_FALSE(Active("pause_panel"));
  EXPECT_EQ(t.engine().time().timeScale, 1);
  EXPECT_FALSE(t.engine().app().cursorVisible);
  EXPECT_TRUE(t.engine().app().cursorLocked);
  t.Step(100);  // 1.67 s more: 2.67 s of play
  EXPECT_TRUE(player()->locked);
  // Another 30 frames add half a second, from about 2.67 s to about 3.17 s of play. This passes
  // the 3 s wait only if the second before the pause was kept and the paused time was not counted.
  t.Step(30);
  EXPECT_FALSE(player()->locked);
}

TEST_F(SessionTest, PauseLocksThePointerEvenWithoutHideCursor) {
  Load();
  t.Step();
  EXPECT_TRUE(t.engine().app().cursorVisible);
  // The first call pauses and the second resumes. The resume hides and locks the pointer although
  // this level started with it visible, so the state from before the pause does not come back.
  game()->PauseGame();
  game()->PauseGame();
  EXPECT_FALSE(t.engine().app().cursorVisible);
  EXPECT_TRUE(t.engine().app().cursorLocked);
}

TEST_F(SessionTest, TheEndPanelsFreeThePointerForTheirButtons) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "win" : "game over");
    Load();
    RunUntil(3.1);
    // Set by hand because a level without hideCursor starts with a visible pointer, and the
    // visibility check below would then hold even if the end of the level did nothing to it.
    t.engine().app().cursorLocked = true;  // playing with the pointer captured
    t.engine().app().cursorVisible = false;
    if (won)
      game()->GameWin();
    else
      game()->GameOver();
    EXPECT_FALSE(t.engine().app().cursorLocked);
    EXPECT_TRUE(t.engine().app().cursorVisible);
  }
}

TEST_F(SessionTest, DangerAmbienceRampsUpInTwoSecondsAndDownInEight) {
  Load();
  platform::AudioSource* danger = t.Object("danger").GetComponent<platform::AudioSource>();
  struct Phase {
    bool sees;
    // An absolute time, so the phases form one run and each starts from the volume the one before
    // it left.
    double until;  // game seconds
    float volume;
  };
  // Rising takes 1/2 of full volume per second and falling 1/8. From silence, 1 s of sight gives
  // 0.5; from full at 3 s, 4 s without sight take off 4/8 and leave 0.5 at 7 s. The times at 3 s
  // and 12 s check that the volume stops at 1 and at 0.
  const Phase phases[] = {
      {true, 1.0, 0.5f},    // one second of sight from silence
      {true, 3.0, 1.0f},    // full, and held there
      {false, 7.0, 0.5f},   // four seconds after losing sight
      {false, 11.0, 0.0f},  // eight seconds: silence
      {false, 12.0, 0.0f},  // and held there
  };
  for (const Phase& ph : phases) {
    enemy()->seePlayer = ph.sees;
    RunUntil(ph.until);
    EXPECT_NEAR(danger->volume(), ph.volume, 0.02f) << "at " << ph.until << " s";
  }
}

TEST_F(SessionTest, StoredPreferencesOrDefaultsAtLevelStart) {
  struct Case {
    const char* name;
    // Kept apart from the value, because a stored volume of 0 is a real choice of silence and must
    // not be replaced by the default of 1.
    bool hasVolume;
    float volume;
    bool hasSensitivity;
    float sensitivity;
    float wantVolume, wantSensitivity;
  };
  const Case cases[] = {
      {"none stored", false, 0, false, 0, 1.0f, 50.0f},
      {"both stored", true, 0.4f, true, 20, 0.4f, 20.0f},
      {"silence stored", true, 0.0f, false, 0, 0.0f, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own engine and in-memory preferences, so a value stored by one case cannot
    // pass for a default in the next.
    TestEngine engine;
    engine.engine().prefs().OpenInMemory();
    if (c.hasVolume) {
      EXPECT_TRUE(engine.engine().prefs().SetFloat("Volume", c.volume).ok());
    }
    if (c.hasSensitivity) {
      EXPECT_TRUE(engine.engine().prefs().SetFloat("Sensitivity", c.sensitivity).ok());
    }
    engine.Load(level.Json());
    engine.Object("enemy").GetComponent<Enemy>()->SetEnabled(false);
    engine.Step();
    // A stored value has to arrive in two places: the slider that displays it and the thing it
    // controls, which is the listener for the volume and the player for the sensitivity.
    EXPECT_FLOAT_EQ(platform::Audio::ListenerVolume(engine.engine()), c.wantVolume);
    EXPECT_FLOAT_EQ(engine.Object("volume_slider").GetComponent<platform::Slider>()->value(), c.wantVolume);
    EXPECT_FLOAT_EQ(engine.Object("sensitivity_slider").GetComponent<platform::Slider>()->value(),
                    c.wantSensitivity);
    EXPECT_FLOAT_EQ(engine.Object("player").GetComponent<PlayerController>()->mouseSensetivity,
                    c.wantSensitivity);
  }
}

TEST_F(SessionTest, ConfigureApplyStoresAndAppliesTheSliders) {
  Load();
  t.Step();
  // Moving a slider only changes the slider. ConfigureApply reads both, stores them and puts them
  // to use, so until then the player keeps the default of 50.
  t.Object("volume_slider").GetComponent<platform::Slider>()->SetValue(0.25f);
  t.Object("sensitivity_slider").GetComponent<platform::Slider>()->SetValue(80);
  EXPECT_FLOAT_EQ(player()->mouseSensetivity, 50);  // nothing applies before the button
  game()->ConfigureApply();
  EXPECT_FLOAT_EQ(t.engine().prefs().GetFloat("Volume"), 0.25f);
  EXPECT_FLOAT_EQ(t.engine().prefs().GetFloat("Sensitivity"), 80);
  EXPECT_FLOAT_EQ(platform::Audio::ListenerVolume(t.engine()), 0.25f);
  EXPECT_FLOAT_EQ(player()->mouseSensetivity, 80);
}

TEST_F(SessionTest, ASettingsWriteThatFailsIsLoggedWithItsPathAndReasonAndStillApplies) {
  // The data folder goes away under the running game (a cleared app folder).
  std::string dir = ::testing::TempDir() + "/creak_session_prefs_" + std::to_string(::getpid());
  // The process id in the folder's name keeps test processes running side by side apart. Removing
  // the folder first clears anything left by an earlier process that had the same id.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(t.engine().prefs().Open(dir).ok());
  Load();
  t.Step();
  // The folder goes only after the preferences were opened and the level loaded, so those succeed
  // and just the writes made by ConfigureApply fail.
  std::filesystem::remove_all(dir);
  t.Object("volume_slider").GetComponent<platform::Slider>()->SetValue(0.25f);
  t.Object("sensitivity_slider").GetComponent<platform::Slider>()->SetValue(80);
  // Made right before ConfigureApply, so the count of two below is about its two writes, volume
  // and sensitivity, and not about lines logged while loading.
  ReportRecorder r(t);
  game()->ConfigureApply();
  std::vector<platform::Value> logs = r.Of("log");
  ASSERT_EQ(logs.size(), 2u) << "one line for each setting not written";
  for (const platform::Value& line : logs) {
    // Each line must hold the full path of the preferences file and the system's own reason, here
    // that of a missing folder.
    EXPECT_NE(line.AsString().find(dir + "/prefs.json"), std::string::npos) << line.AsString();
    EXPECT_NE(line.AsString().find("No such file or directory"), std::string::npos) << line.AsString();
  }
  EXPECT_FLOAT_EQ(platform::Audio::ListenerVolume(t.engine()), 0.25f);
  EXPECT_FLOAT_EQ(player()->mouseSensetivity, 80);

  // With the folder back, a plain Save with no new Set must write both values. This shows that a
  // failed write keeps them in memory.
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(t.engine().prefs().Save().ok());
  // A second Preferences object reads the file from disk, so the checks see what was really
  // written and not what the running engine remembers.
  platform::Preferences reopened;
  ASSERT_TRUE(reopened.Open(dir).ok());
  EXPECT_FLOAT_EQ(reopened.GetFloat("Volume"), 0.25f) << "the next write that succeeds carries both";
  EXPECT_FLOAT_EQ(reopened.GetFloat("Sensitivity"), 80);
  std::filesystem::remove_all(dir);
}

TEST_F(SessionTest, MainMenuExitModes) {
  std::string path = WriteSceneFile("LoadScene", R"({"scene": "LoadScene", "objects": [{"id": "loader"}]})");
  struct Case {
    int mode;
    int wantHasSave;  // -1: left as it was (7)
    bool leaves;
  };
  // Mode 1 stores a save flag of 1 and mode 0 stores 0, and both leave the level. Values on either
  // side of that range, 2 and -1, must change nothing at all.
  const Case cases[] = {{1, 1, true}, {0, 0, true}, {2, 7, false}, {-1, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    TestEngine engine;
    engine.engine().prefs().OpenInMemory();
    // Neither exit mode writes 7, so finding it afterwards proves that the flag was left alone.
    EXPECT_TRUE(engine.engine().prefs().SetInt("HasSaveGame", 7).ok());
    engine.engine().scenes().Register("LoadScene", path);
    engine.Load(level.Json());
    engine.Step();
    engine.Object("game").GetComponent<GameControll>()->MainMenuExit(c.mode);
    engine.Step();
    EXPECT_EQ(engine.engine().prefs().GetInt("HasSaveGame"), c.wantHasSave);
    // Leaving goes through an in-between scene: the destination "MainMenu" is stored under
    // SceneName, while the scene that becomes active is LoadScene.
    EXPECT_EQ(engine.engine().prefs().GetString("SceneName"), c.leaves ? "MainMenu" : "");
    EXPECT_EQ(engine.engine().scenes().activeSceneName(), c.leaves ? "LoadScene" : "TestLevel");
  }
}

TEST_F(SessionTest, WinTurnsPlayerAndEnemyOffAndPauseStillWorks) {
  EXPECT_TRUE(t.engine().prefs().SetInt("HasSaveGame", 1).ok());
  Load();
  RunUntil(3.1);
  game()->GameWin();
  t.Step();
  EXPECT_FALSE(Active("controls_panel"));
  EXPECT_TRUE(Active("win_panel"));
  EXPECT_FALSE(Active("player"));
  EXPECT_FALSE(Active("enemy"));
  // The flag was stored as 1 before the level, so 0 must come from the win. The fallback of -1
  // makes a removed key fail too.
  EXPECT_EQ(t.engine().prefs().GetInt("HasSaveGame", -1), 0);
  // Pausing does not depend on the player or the enemy, whose objects are both inactive by now.
  game()->PauseGame();
  EXPECT_TRUE(game()->paused);
  EXPECT_TRUE(Active("pause_panel"));
  EXPECT_EQ(t.engine().time().timeScale, 0);
}

TEST_F(SessionTest, AdsButtonShowsTheFirstPromotionThenTheSecond) {
  Load();
  // Coarse steps of 50 ms keep this run of over a minute short: 30 s take 600 steps. The checks
  // stand 0.1 s, or two steps, from each expected moment.
  const float dt = 0.05f;
  RunUntil(29.9, dt);
  EXPECT_FALSE(Active("btn_ads"));
  RunUntil(30.1, dt);
  EXPECT_TRUE(Active("btn_ads"));

  game()->onclickBtnAds();
  EXPECT_FALSE(Active("btn_ads"));
  EXPECT_TRUE(Active("promo_1"));
  EXPECT_TRUE(game()->promotionShown);
  // Both later times count from the press: the promotion closes after 7 s and the button returns
  // after 30 s. Counted from the promotion's closing, the button would come back only at 37 s.
  double pressed = Now();
  RunUntil(pressed + 6.9, dt);
  EXPECT_TRUE(Active("promo_1"));
  RunUntil(pressed + 7.1, dt);
  EXPECT_FALSE(Active("promo_1"));
  RunUntil(pressed + 29.9, dt);
  EXPECT_FALSE(Active("btn_ads"));
  RunUntil(pressed + 30.1, dt);
  EXPECT_TRUE(Active("btn_ads"));

  game()->onclickBtnAds();
  EXPECT_TRUE(Active("promo_2"));
  EXPECT_FALSE(Active("promo_1"));
  pressed = Now();
  RunUntil(pressed + 7.1, dt);
  EXPECT_FALSE(Active("promo_2"));
}

TEST_F(SessionTest, OverlayModes) {
  struct Case {
    bool fade;  // ScreenFade, else ScreenBlood
    int mode;
    const char* screen;
    const char* clip;  // "" = nothing started
  };
  const Case cases[] = {
      {true, 0, "fade_screen", "FadeOut"},
      {true, 1, "fade_screen", "FadeIn"},
      {true, 5, "fade_screen", ""},
      {true, -1, "fade_screen", ""},
      {false, 1, "blood_screen", "BloodPulse"},
      {false, 0, "blood_screen", "BloodFade"},
      {false, 2, "blood_screen", ""},
  };
  Load();
  t.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fade ? "ScreenFade " : "ScreenBlood ") + std::to_string(c.mode));
    // Stops whatever is still playing, such as the clip from the level's start or from the
    // previous case, so that Playing can report just what this call starts.
    t.Object(c.screen).GetComponent<platform::Animation>()->Stop();
    // Taken before the call and compared after it: the overlay methods only start a clip and leave
    // no timed sequence running, whether the mode is known or not.
    int sequences = game()->runningSequenceCount();
    if (c.fade)
      game()->ScreenFade(c.mode);
    else
      game()->ScreenBlood(c.mode);
    EXPECT_EQ(Playing(c.screen), c.clip);
    EXPECT_EQ(game()->runningSequenceCount(), sequences);
  }
}

// ---- the death sequence ----

class DeathSequenceTest : public SessionTest {
 protected:
  /// Plays a catch as the enemy does: grab, then the strike (mode 2) or the
  /// bed catch (mode 3). Returns the game time of the strike.
  double Catch(int strikeMode) {
    player()->CatchPlayer(1, "");
    // No frame runs between the grab and the strike, so this one time stands for both, and the
    // tests add their delays to it.
    double at = Now();
    // The clip name counts only in mode 3. With mode 2 the camera plays "Hit" although "BedHit" is
    // passed.
    player()->CatchPlayer(strikeMode, "BedHit");
    return at;
  }
};

TEST_F(DeathSequenceTest, FadeCoversThreeSecondsAfterAStrikeAndFourInABed) {
  struct Case {
    int mode;
    double fadeAfter;
    const char* cameraClip;
  };
  // Counted from the strike, mode 2 fades at 3 s, takes the life at 4.5 s and respawns at 7.5 s.
  // Mode 3 does the same one second later: 4, 5.5 and 8.5 s.
  const Case cases[] = {{2, 3.0, "Hit"}, {3, 4.0, "BedHit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    t.engine().Clear();
    Load(level);
    RunUntil(3.1);
    double at = Catch(c.mode);
    EXPECT_EQ(Playing("player_camera"), c.cameraClip);
    EXPECT_TRUE(player()->locked);
    RunUntil(at + c.fadeAfter - 0.05);
    EXPECT_NE(Playing("fade_screen"), "FadeIn");
    RunUntil(at + c.fadeAfter + 0.05);
    EXPECT_EQ(Playing("fade_screen"), "FadeIn");
    // The lives check waits for the fade clip (1.5 s), then 3 s to respawn.
    RunUntil(at + c.fadeAfter + 1.45);
    EXPECT_EQ(game()->lifeCount, 3);
    RunUntil(at + c.fadeAfter + 1.55);
    EXPECT_EQ(game()->lifeCount, 2);
    EXPECT_TRUE(Active("lives_screen"));
    EXPECT_EQ(LivesText(t), "2");
    EXPECT_TRUE(player()->locked);
    // 1.5 s of fade clip and 3 s of waiting make 4.5 s after the fade began; the extra 0.05 s
    // steps just past the respawn.
    RunUntil(at + c.fadeAfter + 4.55);
    EXPECT_FALSE(player()->locked);
    EXPECT_FALSE(Active("lives_screen"));
    EXPECT_EQ(Playing("fade_screen"), "FadeOut");
  }
}

TEST_F(DeathSequenceTest, LivesRunOutToGameOver) {
  struct Case {
    int lives;
    std::vector<std::string> shown;  // lives screen text after each catch; "" = game over
  };
  // With three lives, the first two catches show 2 and then 1, and the third ends the game. With
  // one life, the first catch does.
  const Case cases[] = {{1, {""}}, {3, {"2", "1", ""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives");
    t.engine().Clear();
    // Stored as 1 in each case, so that the 0 read after the game over can come only from that
    // ending.
    EXPECT_TRUE(t.engine().prefs().SetInt("HasSaveGame", 1).ok());
    LevelScene scene;
    scene.Set("game", "GameControll", "lifeCount", c.lives);
    Load(scene);
    RunUntil(3.1);
    for (const std::string& want : c.shown) {
      double at = Catch(2);
      RunUntil(at + 4.6);  // fade at 3 s, lives check 1.5 s later
      if (want.empty()) {
        EXPECT_TRUE(Active("game_over_panel"));
        EXPECT_FALSE(Active("lives_screen"));
        // The last life is not subtracted: the check ends the game when one life is left, so the
        // count stays at 1 and never reaches 0.
        EXPECT_EQ(game()->lifeCount, 1);
        EXPECT_EQ(t.engine().prefs().GetInt("HasSaveGame", -1), 0);
        EXPECT_FALSE(Active("enemy")) << "the enemy goes on after the game is over";
        // A respawn would have come 7.5 s after the strike, so 10 s is late enough to show that
        // none was started.
        RunUntil(at + 10);
        EXPECT_TRUE(player()->locked);  // nothing respawns after game over
        EXPECT_FALSE(Active("enemy"));
      } else {
        EXPECT_FALSE(Active("game_over_panel"));
        EXPECT_TRUE(Active("lives_screen"));
        EXPECT_EQ(LivesText(t), want);
        // Losing a life leaves the enemy active during the wait, unlike the level's start and the
        // game over, where it is off.
        EXPECT_TRUE(Active("enemy"));
        // Just past the respawn at 7.5 s, so the next catch in the loop finds the player free
        // again.
        RunUntil(at + 7.7);
        EXPECT_FALSE(player()->locked);
      }
    }
  }
}

TEST(DeathSequenceAdsTest, TheCoveringFadeAsksTheAdManagerForOneInterstitial) {
  AdsTestEngine t;
  t.engine().prefs().OpenInMemory();
  AdEventRecorder events(t.engine());
  t.engine().CreateObject("AdsManger").AddComponent<AdsManger>();
  t.Run(1.2f);  // the manager starts the services and moves on to "Main"
  ASSERT_NE(AdsManger::Instance(t.engine()), nullptr);
  LevelScene level;
  t.Load(level.Json());
  t.Object("enemy").GetComponent<Enemy>()->SetEnabled(false);
  t.Run(3.1f);
  PlayerController* player = t.Object("player").GetComponent<PlayerController>();
  // Drops the events of the services' start and of the level's first seconds, so the counts below
  // begin at the catch.
  events.Clear();
  player->CatchPlayer(1, "");
  player->CatchPlayer(2, "");
  // Run takes a duration, unlike RunUntil: 2.9 s and then 0.2 s stand on either side of the fade 3
  // s after the strike.
  t.Run(2.9f);
  EXPECT_EQ(events.Count("show"), 0);
  t.Run(0.2f);
  EXPECT_EQ(events.Count("show"), 1);
  EXPECT_EQ(events.Named("show")[0].unit, kUnitA);
  // This reaches 8.1 s after the strike, past the lives check at 4.5 s and the respawn at 7.5 s,
  // so neither of them asks for a second ad.
  t.Run(5.0f);
  EXPECT_EQ(events.Count("show"), 1);
}

// ---- scene refusal ----

TEST(SessionSceneTest, MissingRequiredReferenceIsRefusedAtLoad) {
  struct Case {
    const char* object;
    const char* type;
    const char* field;
  };
  const Case cases[] = {
      {"game", "GameControll", "player"},
      {"game", "GameControll", "enemy"},
      {"game", "GameControll", "fadeScreen"},
      {"game", "GameControll", "volumeSlider"},
      {"game", "GameControll", "playerSpawnPoint"},
      {"player", "PlayerController", "gameControll"},
      {"player", "PlayerController", "cameraTransform"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    LevelScene scene;
    // Replaces the reference with an empty value, one field per case, so the refusal can be traced
    // to that field alone.
    scene.Set(c.object, c.type, c.field, platform::Value());
    TestEngine t;
    platform::Status s = t.engine().scenes().LoadFromText(scene.Json(), "level.json");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("missing required reference"), std::string::npos) << s.message();
    // The message has to name both the field and the object, so that whoever edits the scene can
    // find the gap.
    EXPECT_NE(s.message().find(c.field), std::string::npos) << s.message();
    EXPECT_NE(s.message().find(c.object), std::string::npos) << s.message();
    // A refused load leaves nothing half built: even when the gap is in the player, the game
    // object does not exist afterwards. The engine is new for each case, so no earlier load can
    // affect this.
    EXPECT_EQ(t.engine().FindById("game"), nullptr);
  }
}

}  // namespace
}  // namespace creak::testing
