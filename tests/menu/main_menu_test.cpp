// The main menu: what it shows and stores at creation, new game and
// continue through the loading scene after 2 seconds, the ads it asks for,
// the settings, the store page and the quit button.

#include "menu/main_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menu/menu_fixture.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace creak::testing {
namespace {

// Checks the main menu by loading small JSON scenes into a headless engine and reading back what
// changed. MenuTest::Make gives a new engine with an empty preference store, so a test first
// writes preferences, then loads the scene, since the menu reads them as it is created. After that
// the test presses or drags something, runs frames where a wait is involved, and looks at
// preferences, components and recorded events. The sliders here are authored at 0.7 and 10, values
// no test expects to see, so a right reading must come from the menu.
const char* kMenuScene = R"({"scene": "Menu", "objects": [
  {"id": "btn_continue", "components": [{"type": "Button"}]},
  {"id": "volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.7}]},
  {"id": "sensitivity", "components": [{"type": "Slider", "minValue": 1, "maxValue": 100, "value": 10}]},
  {"id": "btn_quit", "components": [{"type": "Button"}]},
  {"id": "menu", "components": [{"type": "MainMenu", "levelSceneName": "Level",
    "continueButton": {"object": "btn_continue", "component": "Button"},
    "volumeSlider": {"object": "volume", "component": "Slider"},
    "sensitivitySlider": {"object": "sensitivity", "component": "Slider"},
    "quitButton": {"object": "btn_quit"}}]}]})";

// Adds short readers for the menu scene to MenuTest. They look objects up by id on each call, so
// they always see the engine that the latest Make built.
class MainMenuTest : public MenuTest {
 protected:
  // Clears the events after the load, so counts and switches in a test start from the finished
  // menu and leave out the load itself. Preferences must be set before this call. The reference
  // points into the loaded scene and must not be used once a scene switch has replaced it.
  MainMenu& LoadMenu() {
    engine_->Load(kMenuScene);
    events_->Clear();
    return *engine_->Object("menu").GetComponent<MainMenu>();
  }
  platform::Preferences& prefs() { return engine().prefs(); }
  bool ContinueEnabled() {
    return engine_->Object("btn_continue").GetComponent<platform::Button>()->interactable;
  }
  float SliderValue(const char* id) { return engine_->Object(id).GetComponent<platform::Slider>()->value(); }
  // Counts the "show" events since the last Clear, which LoadMenu does, so ads from starting the
  // engine are not included.
  int Interstitials() { return events_->Count("show"); }
};

TEST_F(MainMenuTest, FirstRunShowsAndStoresTheDefaultsWithContinueOff) {
  // Time scale and cursor are set to the opposite of what is checked below, so those checks pass
  // only if creating the menu resets them.
  engine().time().timeScale = 0;  // as a paused level leaves it
  engine().app().cursorLocked = true;
  engine().app().cursorVisible = false;
  LoadMenu();
  EXPECT_EQ(SliderValue("sensitivity"), 50);
  EXPECT_EQ(SliderValue("volume"), 1);
  // The key is asked for first because a float read back could be a fallback; only HasKey shows
  // that creation wrote the default.
  ASSERT_TRUE(prefs().HasKey("Sensitivity"));
  ASSERT_TRUE(prefs().HasKey("Volume"));
  EXPECT_EQ(prefs().GetFloat("Sensitivity"), 50);
  EXPECT_EQ(prefs().GetFloat("Volume"), 1);
  EXPECT_FALSE(ContinueEnabled());
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_FALSE(engine().app().cursorLocked) << "the menu needs a free pointer";
  EXPECT_TRUE(engine().app().cursorVisible);
}

TEST_F(MainMenuTest, StoredSettingsShowAndOnlyASavedGameOfOneEnablesContinue) {
  struct Case {
    std::optional<int> hasSaveGame;
    bool enabled;
  };
  // The values 2 and -1 tell a test for exactly 1 apart from a test for anything non-zero or
  // positive.
  const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hasSaveGame ? std::to_string(*c.hasSaveGame) : "absent");
    // A new engine per case keeps a HasSaveGame stored by one case from reaching the next.
    Make();
    EXPECT_TRUE(prefs().SetFloat("Volume", 0.25f).ok());
    EXPECT_TRUE(prefs().SetFloat("Sensitivity", 80).ok());
    if (c.hasSaveGame) {
      EXPECT_TRUE(prefs().SetInt("HasSaveGame", *c.hasSaveGame).ok());
    }
    LoadMenu();
    EXPECT_EQ(ContinueEnabled(), c.enabled);
    EXPECT_FLOAT_EQ(SliderValue("volume"), 0.25f);
    EXPECT_FLOAT_EQ(SliderValue("sensitivity"), 80);
    // Creation writes defaults only for missing keys: the stored 0.25 must survive it and not turn
    // into 1 or the slider's authored 0.7.
    EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 0.25f);
  }
}

TEST_F(MainMenuTest, NewGameAndContinueGoThroughTheLoadingSceneTwoSecondsLater) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // Without a new engine the second round would find SceneName and LoadGame left by the first,
    // and the checks for absent keys would fail.
    Make();
    EXPECT_TRUE(prefs().SetInt("HasSaveGame", 1).ok());
    MainMenu& menu = LoadMenu();
    menu.StartGame(mode);
    EXPECT_EQ(Interstitials(), 1) << "the ad is asked for at the press";
    // The two runs bracket the wait: after 1.9 s nothing may have happened, and after 1.9 + 0.15 =
    // 2.05 s the switch must be done. At 60 frames a second that leaves a few frames of slack on
    // either side of 2 s.
    engine_->Run(1.9f, kMenuDt);
    EXPECT_TRUE(Switches().empty());
    // Both keys are written when the wait ends, not at the press, so a menu left during the wait
    // leaves no half-made request behind.
    EXPECT_FALSE(prefs().HasKey("SceneName"));
    EXPECT_FALSE(prefs().HasKey("LoadGame"));
    engine_->Run(0.15f, kMenuDt);
    // Exactly one entry is expected: the fixture's LoadScene holds no loader, so nothing goes on
    // to Level from here.
    EXPECT_EQ(Switches(), (std::vector<std::string>{"LoadScene"}));
    EXPECT_EQ(prefs().GetString("SceneName"), "Level");
    // The fallback -1 keeps a missing key from passing as mode 0.
    EXPECT_EQ(prefs().GetInt("LoadGame", -1), mode);
  }
}

TEST_F(MainMenuTest, NewGamePressedTwiceAsksTwiceAndSwitchesOnce) {
  MainMenu& menu = LoadMenu();
  menu.StartGame(0);
  // The second press comes while the first wait is still running. Its own wait would end at 2.5 s,
  // and the 4 s run below goes well past that, so a second switch would be seen.
  engine_->Run(0.5f, kMenuDt);
  menu.StartGame(0);
  EXPECT_EQ(Interstitials(), 2);
  engine_->Run(4.0f, kMenuDt);
  EXPECT_EQ(Switches(), (std::vector<std::string>{"LoadScene"}))
      << "the first switch ends the menu and the second wait with it";
  EXPECT_EQ(prefs().GetString("SceneName"), "Level");
  EXPECT_EQ(prefs().GetInt("LoadGame", -1), 0);
}

// Modes 0 and 1 are the two that start a game. For 2 the ad is still requested, but no wait leads
// to a switch and no key is written; the 3 s run outlasts the two-second wait.
TEST_F(MainMenuTest, AnotherModeOnlyAsksForAnAd) {
  MainMenu& menu = LoadMenu();
  menu.StartGame(2);
  engine_->Run(3.0f, kMenuDt);
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_TRUE(Switches().empty());
  EXPECT_FALSE(prefs().HasKey("SceneName"));
  EXPECT_FALSE(prefs().HasKey("LoadGame"));
}

TEST_F(MainMenuTest, ConfigureStoresBothSlidersAndLeavesTheListenerAlone) {
  LoadMenu();
  engine_->Object("volume").GetComponent<platform::Slider>()->SetValue(0.4f);
  engine_->Object("sensitivity").GetComponent<platform::Slider>()->SetValue(73);
  // The 1 is the default that creation stored, since no Volume was set before the load.
  EXPECT_EQ(prefs().GetFloat("Volume"), 1) << "moving a slider stores nothing";
  // Configure is called by name with no arguments, the same kind of lookup a scene file uses when
  // it names a method for a control's event.
  ASSERT_TRUE(
      platform::InvokeMethod(*engine_->Object("menu").GetComponent<MainMenu>(), "Configure", {}).ok());
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 0.4f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Sensitivity"), 73);
}

// The menu's music plays at the stored volume and follows the volume slider
// as it moves; the listener volume (the level's to set) is never touched.
TEST_F(MainMenuTest, MusicPlaysAtTheStoredVolumeAndLeavesTheListenerAlone) {
  // The music is authored at volume 0, so any sound level above that comes from the menu. The
  // slider calls VolumeChanged through its event list, and the other menu fields are left out, so
  // the menu must also work without them.
  const char* scene = R"({"scene": "Menu", "objects": [
    {"id": "music", "components": [{"type": "AudioSource", "clip": "menu_music", "loop": true, "volume": 0}]},
    {"id": "volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1,
      "onValueChanged": [{"object": "menu", "component": "MainMenu", "method": "VolumeChanged"}]}]},
    {"id": "menu", "components": [{"type": "MainMenu",
      "volumeSlider": {"object": "volume", "component": "Slider"},
      "musicSource": {"object": "music", "component": "AudioSource"}}]}]})";
  struct Case {
    std::optional<float> stored;
    float music;
  };
  // A stored 0 is a valid choice of silence and must not be mistaken for an absent key, which
  // gives 1.
  const Case cases[] = {{std::nullopt, 1}, {0.25f, 0.25f}, {0, 0}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    Make();
    if (c.stored) {
      EXPECT_TRUE(prefs().SetFloat("Volume", *c.stored).ok());
    }
    // 0.6 matches none of the music volumes used here, so any write to the listener would show in
    // the checks below.
    platform::Audio::SetListenerVolume(engine(), 0.6f);  // as a level left it
    engine_->Load(scene);
    auto* music = engine_->Object("music").GetComponent<platform::AudioSource>();
    auto* slider = engine_->Object("volume").GetComponent<platform::Slider>();
    // Reads the volume of the playing voice from the audio system, apart from the component's own
    // value. It gives -1 when no voice plays the clip, which no case expects, so missing music
    // fails the check.
    auto musicVoiceVolume = [&] {
      for (const platform::VoiceInfo& v : engine().Get<platform::AudioSystem>()->Voices())
        if (v.clip == "menu_music") return v.volume;
      return -1.0f;
    };
    engine_->Step(2, kMenuDt);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), c.music);
    EXPECT_FLOAT_EQ(musicVoiceVolume(), c.music) << "the playing music follows at once";
    EXPECT_FLOAT_EQ(platform::Audio::ListenerVolume(engine()), 0.6f);

    // No frame runs between this and the checks, so the new volume has to reach both the component
    // and the voice within the call.
    slider->SetValue(0.4f);  // the player drags the slider
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    EXPECT_FLOAT_EQ(musicVoiceVolume(), 0.4f);
    // For the absent case the stored value is the 1 written at creation; for the others it is
    // still what the case stored.
    EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), c.stored.value_or(1)) << "stored only by Configure";
    EXPECT_FLOAT_EQ(platform::Audio::ListenerVolume(engine()), 0.6f);
    ASSERT_TRUE(
        platform::InvokeMethod(*engine_->Object("menu").GetComponent<MainMenu>(), "Configure", {}).ok());
    EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 0.4f);
    EXPECT_FLOAT_EQ(platform::Audio::ListenerVolume(engine()), 0.6f);
  }
}

TEST_F(MainMenuTest, BrightnessAndInvertLookShowTheStoredValuesAndConfigureStoresThem) {
  const char* scene = R"({"scene": "Menu", "objects": [
    {"id": "brightness", "components": [{"type": "Slider", "minValue": 0.5, "maxValue": 2, "value": 0.9}]},
    {"id": "check", "components": [{"type": "Image"}]},
    {"id": "invert", "components": [{"type": "Toggle", "graphic": {"object": "check", "component": "Image"}}]},
    {"id": "menu", "components": [{"type": "MainMenu", "levelSceneName": "Level",
      "brightnessSlider": {"object": "brightness", "component": "Slider"},
      "invertLookToggle": {"object": "invert", "component": "Toggle"}}]}]})";
  struct Case {
    const char* name;
    std::optional<float> brightness;
    std::optional<int> invert;
    float shownBrightness;
    bool shownInvert;
  };
  // In the last case 7 is above the slider's maximum and shows as 2, and 5 is not 1, so the toggle
  // shows off.
  const Case cases[] = {
      {"absent: the defaults, not stored", std::nullopt, std::nullopt, 1, false},
      {"stored", 1.6f, 1, 1.6f, true},
      {"out of range and not 1", 7, 5, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    if (c.brightness) {
      EXPECT_TRUE(prefs().SetFloat("Brightness", *c.brightness).ok());
    }
    if (c.invert) {
      EXPECT_TRUE(prefs().SetInt("InvertLook", *c.invert).ok());
    }
    engine_->Load(scene);
    auto& toggle = *engine_->Object("invert").GetComponent<platform::Toggle>();
    EXPECT_FLOAT_EQ(SliderValue("brightness"), c.shownBrightness);
    EXPECT_EQ(toggle.isOn(), c.shownInvert);
    // The check mark image has to follow the toggle's state right after the load, before any frame
    // has run.
    EXPECT_EQ(engine_->Object("check").GetComponent<platform::Image>()->enabled(), c.shownInvert);
    // Unlike Volume and Sensitivity, these two keys stay absent when the menu only shows their
    // defaults.
    EXPECT_EQ(prefs().HasKey("Brightness"), c.brightness.has_value());
    EXPECT_EQ(prefs().HasKey("InvertLook"), c.invert.has_value());
  }
  // This goes on with the engine of the last case: 7 and 5 are stored, the slider shows 2 and the
  // toggle is off. Flip therefore turns it on, and Configure must replace the 5 with 1.
  engine_->Object("brightness").GetComponent<platform::Slider>()->SetValue(0.75f);
  engine_->Object("invert").GetComponent<platform::Toggle>()->Flip();
  EXPECT_FLOAT_EQ(prefs().GetFloat("Brightness"), 7) << "moving the controls stores nothing";
  ASSERT_TRUE(
      platform::InvokeMethod(*engine_->Object("menu").GetComponent<MainMenu>(), "Configure", {}).ok());
  EXPECT_FLOAT_EQ(prefs().GetFloat("Brightness"), 0.75f);
  EXPECT_EQ(prefs().GetInt("InvertLook"), 1);
}

TEST_F(MainMenuTest, TheStorePageOpensAfterAnAdAndOnlyAsAWebAddress) {
  struct Case {
    const char* url;
    bool opens;
  };
  // An address opens with http or https and no space in it; an empty one, another scheme or a
  // space in the host does not.
  const Case cases[] = {
      {"https://example.com/store", true},
      {"http://example.com/store?id=1", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://exa mple.com", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    platform::ServicesConfig config = TestServicesConfig();
    config.storePageUrl = c.url;
    // The address is part of the services configuration, so it has to be in place before the
    // engine is built.
    Make(config);
    MainMenu& menu = LoadMenu();
    EXPECT_EQ(menu.developerPageUrl, c.url);
    // QuitGame asks for an ad and opens the store page; ending the app is left to CloseApp.
    menu.QuitGame();
    EXPECT_EQ(Interstitials(), 1);
    int opened = 0;
    for (const auto& v : events_->all())
      if (const platform::Value* o = v.Find("open")) {
        ++opened;
        EXPECT_EQ(o->AsString(), c.url);
      }
    EXPECT_EQ(opened, c.opens ? 1 : 0);
    // A refused address leaves one log line, an opened one leaves none.
    EXPECT_EQ(Logs().size(), c.opens ? 0u : 1u);
    engine_->Step(2, kMenuDt);
    EXPECT_FALSE(engine().app().quitRequested) << "the app keeps running";
  }
}

TEST_F(MainMenuTest, TheQuitButtonEndsTheAppOnADesktopAndIsHiddenOnAPhone) {
  for (bool desktop : {true, false}) {
    SCOPED_TRACE(desktop ? "desktop" : "phone");
    Make();
    // Has to be set between Make, which replaces the engine, and LoadMenu, because the button's
    // visibility is checked straight after the load.
    engine().app().isDesktop = desktop;
    MainMenu& menu = LoadMenu();
    EXPECT_EQ(engine_->Object("btn_quit").activeSelf(), desktop);
    if (desktop) {
      menu.CloseApp();
      EXPECT_TRUE(engine().app().quitRequested);
    }
  }
}

}  // namespace
}  // namespace creak::testing
