// The window on the offscreen video driver: SDL events reach the virtual
// input, focus and quit reach the Application, frames reach the window.

#include "platform/render/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/reports.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_system.h"
#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_GL();
    engine_ = MakeDrawingEngine(320, 180);
    platform::WindowOptions options;
    options.width = 640;
    options.height = 360;
    std::string error;
    window_ = platform::Window::Open(options, error);
    ASSERT_TRUE(window_) << error;
  }
  void TearDown() override {
    window_.reset();
    engine_.reset();
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Frame() {
    window_->PumpEvents(*engine_);
    engine_->Step(1 / 60.f);
  }
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::Window> window_;
};

TEST_F(WindowTest, SdlEventsReachTheVirtualInput) {
  EXPECT_TRUE(window_->offscreen());
  EXPECT_EQ(window_->width(), 640);
  EXPECT_EQ(window_->height(), 360);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_e;
  key.key.keysym.scancode = SDL_SCANCODE_E;
  Push(key);
  SDL_Event move{};
  move.type = SDL_KEYDOWN;
  move.key.keysym.sym = SDLK_LEFT;
  move.key.keysym.scancode = SDL_SCANCODE_LEFT;
  Push(move);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 42;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  Push(pad);
  Frame();

  auto& input = engine_->input();
  EXPECT_TRUE(input.GetButtonDown("Interact"));
  EXPECT_TRUE(input.GetButtonDown("Unhide"));
  EXPECT_TRUE(input.GetKeyDown("e"));
  EXPECT_TRUE(input.GetKeyDown("left"));
  EXPECT_EQ(input.GetAxis("Horizontal"), -1);
  bool sawFinger = false;
  for (const auto& e : input.appliedThisFrame())
    if (e.kind == platform::InputEvent::Kind::Pointer) {
      sawFinger = true;
      EXPECT_EQ(e.name, "down");
      EXPECT_EQ(e.finger, 0);
      EXPECT_FLOAT_EQ(e.position.x, 320);  // window pixels
      EXPECT_FLOAT_EQ(e.position.y, 90);
    }
  EXPECT_TRUE(sawFinger);

  SDL_Event up = move;
  up.type = SDL_KEYUP;
  Push(up);
  Frame();
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  EXPECT_FALSE(input.GetButton("Interact"));
}

TEST_F(WindowTest, FocusQuitAndScreenSizeReachTheApp) {
  Frame();
  // The UI lays out for the window, not for the size it was installed with.
  auto* ui = platform::UiSystem::Of(*engine_);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->screenSize().x, 640);
  EXPECT_EQ(ui->screenSize().y, 360);
  EXPECT_EQ(platform::Renderer::Of(*engine_)->screenWidth(), 640);

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(lost);
  Frame();
  EXPECT_FALSE(engine_->app().focused);
  SDL_Event gained = lost;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(gained);
  Frame();
  EXPECT_TRUE(engine_->app().focused);

  EXPECT_FALSE(window_->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  EXPECT_TRUE(window_->quitRequested());
  EXPECT_TRUE(engine_->app().quitRequested);
}

SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST_F(WindowTest, BackgroundSilencesAndWritesPreferencesAndTheReturnIsCountedOnce) {
  std::string dir = ::testing::TempDir() + "/creak_window_lifecycle_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(engine_->prefs().Open(dir).ok());
  engine_->prefs().SetFloat("Volume", 0.25f);
  auto* audio = engine_->Get<platform::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  platform::Audio::SetListenerVolume(*engine_, 0.25f);
  platform::Application& app = engine_->app();
  Frame();
  // Every change writes the file already; what the background writes is
  // the store as it stands, even after the file went missing.
  std::filesystem::remove(dir + "/prefs.json");

  // Both halves of the trip arrive, as SDL sends them on a phone.
  Push(AppEvent(SDL_APP_WILLENTERBACKGROUND));
  Push(AppEvent(SDL_APP_DIDENTERBACKGROUND));
  window_->PumpEvents(*engine_);
  EXPECT_FALSE(app.focused);
  EXPECT_TRUE(app.inBackground());
  EXPECT_TRUE(audio->silenced());
  EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.25f) << "the setting is kept while silent";
  std::string text;
  ASSERT_TRUE(platform::Storage::ReadFile(dir + "/prefs.json", text).ok()) << "preferences not written";
  EXPECT_NE(text.find("Volume"), std::string::npos);

  Push(AppEvent(SDL_APP_WILLENTERFOREGROUND));
  Push(AppEvent(SDL_APP_DIDENTERFOREGROUND));
  Frame();
  EXPECT_TRUE(app.focused);
  EXPECT_FALSE(app.inBackground());
  EXPECT_FALSE(audio->silenced());
  EXPECT_EQ(app.foregroundReturns(), 1u);

  // Coming back while an ad covers the game is no return to play.
  app.suspendedTick = [](float) {};
  Push(AppEvent(SDL_APP_DIDENTERBACKGROUND));
  Push(AppEvent(SDL_APP_DIDENTERFOREGROUND));
  window_->PumpEvents(*engine_);
  EXPECT_EQ(app.foregroundReturns(), 1u);
  app.suspendedTick = nullptr;
  std::filesystem::remove_all(dir);
}

TEST_F(WindowTest, LowMemoryIsLoggedAndTheBackButtonIsEscape) {
  std::vector<std::string> logs;
  int sub = platform::Reports::Global().Subscribe([&](const platform::Value& r) {
    if (const platform::Value* l = r.Find("log")) logs.push_back(l->AsString());
  });
  Push(AppEvent(SDL_APP_LOWMEMORY));
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  Push(back);
  Frame();
  platform::Reports::Global().Unsubscribe(sub);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Low memory"), std::string::npos);
  EXPECT_TRUE(engine_->input().GetKeyDown("escape"));
  EXPECT_TRUE(engine_->input().GetButtonDown("Pause"));
}

TEST_F(WindowTest, FramesAreDrawnIntoTheWindowAndScreenshotsUseItsSize) {
  ASSERT_TRUE(engine_->scenes()
                  .LoadFromText(R"({"scene": "W", "settings": {"ambient": [1, 1, 1]}, "objects": [
                      {"id": "eye", "components": [{"type": "Camera"}]},
                      {"id": "box", "position": [0, 0, 2], "scale": [10, 10, 1],
                       "components": [{"type": "MeshRenderer", "color": [0, 1, 0]}]}]})",
                                "w")
                  .ok());
  Frame();
  window_->Present(*engine_);
  // The back buffer after a swap is undefined, so read the front: draw the
  // same frame again and read it before presenting.
  Frame();
  unsigned char px[4] = {};
  glReadPixels(320, 180, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  EXPECT_GT(px[1], 240);
  EXPECT_LT(px[0], 15);
  window_->Present(*engine_);

  // A second window cannot open while one is.
  std::string error;
  EXPECT_FALSE(platform::Window::Open({}, error));
  EXPECT_FALSE(error.empty());
}

// Runs in a fresh process (the drawing tests keep video running in this one).
// Under a user-mode emulator the test cannot start itself again (the host
// does not run ARM64 programs), so there it forks: ctest runs each test in
// a process of its own, with no video running yet.
TEST(WindowOpenDeathTest, WithoutADisplayOpenFailsWithOneLine) {
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "this machine may have a console display";
#ifdef CREAK_EMULATED
  GTEST_FLAG_SET(death_test_style, "fast");
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
  EXPECT_EXIT(
      {
        for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
        std::string error;
        auto window = platform::Window::Open({}, error);
        std::fprintf(stderr, "[%s]\n", error.c_str());
        std::exit(!window && !error.empty() && error.find('\n') == std::string::npos ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "no display could be opened");
}

}  // namespace
}  // namespace creak::testing
