// A shown ad over a level that captured the pointer: the window frees the
// pointer while the ad is up, and the ad closes by mouse, touch, Escape and
// gamepad B, through the same SDL events a player makes. The press that
// closes it reaches nothing in the game ("Pause", "Crouch").

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runner.h"
#include "platform/ads/ad_services.h"
#include "platform/render/window.h"
#include "scenarios/engine/ads_fixture.h"
#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class AdCloseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_GL();
    engine_ = MakeDrawingEngine(320, 180);
    platform::ServicesConfig config = TestServicesConfig();
    config.units[kUnitA].showSeconds = 600;  // stays until the player closes it
    services()->Configure(config);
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
  platform::AdServices* services() { return engine_->Get<platform::AdServices>(); }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // One pass of the main loop, as the game plays it.
  void Frame() {
    window_->PumpEvents(*engine_);
    if (engine_->app().suspended())
      SuspendedFrame(*engine_, kDt);
    else
      engine_->Step(kDt);
  }
  // Playing with the pointer captured, then an interstitial covers the game.
  void ShowAdOverCapturedPointer() {
    engine_->app().cursorLocked = true;
    engine_->app().cursorVisible = false;
    Frame();
    ASSERT_TRUE(window_->devices().pointerCaptured());
    platform::PrimaryMediation& primary = services()->primary();
    primary.SetSdkKey(kTestSdkKey);
    primary.InitializeSdk();
    Frame();
    primary.LoadInterstitial(kUnitA);
    Frame();
    Frame();
    ASSERT_TRUE(primary.IsInterstitialReady(kUnitA));
    primary.ShowInterstitial(kUnitA);
    ASSERT_TRUE(engine_->app().suspended());
  }

  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::Window> window_;
};

TEST_F(AdCloseTest, EveryDeviceClosesTheAdWhileTheGameHoldsThePointer) {
  struct Case {
    const char* what;
    SDL_Event (*event)(float x, float y, int w, int h);
  };
  const Case cases[] = {
      {"mouse click in the close box",
       [](float x, float y, int, int) {
         SDL_Event e{};
         e.type = SDL_MOUSEBUTTONDOWN;
         e.button.button = SDL_BUTTON_LEFT;
         e.button.x = static_cast<int>(x);
         e.button.y = static_cast<int>(y);
         return e;
       }},
      {"finger on the close box",
       [](float x, float y, int w, int h) {
         SDL_Event e{};
         e.type = SDL_FINGERDOWN;
         e.tfinger.fingerId = 7;
         e.tfinger.x = x / static_cast<float>(w);
         e.tfinger.y = y / static_cast<float>(h);
         return e;
       }},
      {"Escape",
       [](float, float, int, int) {
         SDL_Event e{};
         e.type = SDL_KEYDOWN;
         e.key.keysym.sym = SDLK_ESCAPE;
         e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
         return e;
       }},
      {"gamepad B",
       [](float, float, int, int) {
         SDL_Event e{};
         e.type = SDL_CONTROLLERBUTTONDOWN;
         e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
         return e;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ShowAdOverCapturedPointer();

    // The next pass frees the pointer and shows it; the game still asks for a lock.
    Frame();
    EXPECT_FALSE(window_->devices().pointerCaptured());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_TRUE(engine_->app().cursorLocked);

    // Up for a while: the ad does not close by itself here.
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_TRUE(engine_->app().suspended());

    const int w = window_->width(), h = window_->height();
    platform::Application::Box box = platform::Application::SuspendedCloseBox(w, h);
    Push(c.event((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, w, h));
    Frame();
    EXPECT_FALSE(engine_->app().suspended()) << "the ad stayed up";

    // The game runs again with its pointer captured, and the closing press
    // is neither a pause nor a crouch.
    Frame();
    EXPECT_TRUE(window_->devices().pointerCaptured());
    for (const char* button : {"Pause", "Crouch", "Cancel", "Interact"})
      EXPECT_FALSE(engine_->input().GetButtonDown(button)) << button;
    Frame();
    EXPECT_FALSE(engine_->input().GetButtonDown("Pause"));
  }
}

TEST_F(AdCloseTest, TheCloseBoxFollowsTheWindowSize) {
  ShowAdOverCapturedPointer();
  Frame();
  // The window is larger than the size the platform was installed with: the
  // box must be hit where the placeholder draws it.
  EXPECT_EQ(engine_->app().screenWidth, window_->width());
  platform::Application::Box box =
      platform::Application::SuspendedCloseBox(window_->width(), window_->height());
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(box.x0 + 2);
  e.button.y = static_cast<int>(box.y1 - 2);
  Push(e);
  Frame();
  EXPECT_FALSE(engine_->app().suspended());
}

}  // namespace
}  // namespace creak::testing
