#pragma once
// Application services: network reachability, opening a web address,
// screenshots, the pointer (cursor) state, the screen size and whether the
// app is in front.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/status.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace platform {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Engine;

class Application {
 public:
  /// Reports and logs go to `engine`, which owns the application.
  explicit Application(Engine& engine) : engine_(engine) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  NetworkReachability internetReachability() const {
    return offline_ ? NetworkReachability::NotReachable : NetworkReachability::ViaLocalArea;
  }
  /// --offline: report no network.
  void SetOffline(bool offline) { offline_ = offline; }

  /// Opens `url` in the system browser (SDL) and reports it as
  /// {"open": URL}; in headless runs it is only reported, never opened.
  /// Only web addresses open: an http:// or https:// address with a host
  /// and no blank or control character; anything else (file:, a program's
  /// scheme, an empty setting) is refused with a reason and not reported.
  Status OpenURL(const std::string& url);
  /// Whether OpenURL takes `url`.
  static bool IsWebAddress(const std::string& url);
  void SetHeadless(bool headless) { headless_ = headless; }
  bool headless() const { return headless_; }

  /// Saves the screen to a PNG at `superSize` times the screen size. The
  /// renderer installs the handler; without one the capture fails.
  using ScreenshotHandler = std::function<Status(const std::string& path, int superSize)>;
  void SetScreenshotHandler(ScreenshotHandler h) { screenshot_ = std::move(h); }
  Status CaptureScreenshot(const std::string& path, int superSize = 1);

  /// Pointer visibility and lock as the game asks for them; the window
  /// applies pointerCaptured() and cursorShown().
  bool cursorVisible = true;
  bool cursorLocked = false;
  /// The pointer is captured (hidden, locked, its motion looks around) when
  /// the game locks it and nothing suspends the app: a shown ad always gets
  /// a free, visible pointer so that it can be closed.
  bool pointerCaptured() const { return cursorLocked && !suspended(); }
  bool cursorShown() const { return suspended() || (cursorVisible && !cursorLocked); }
  /// The screen (the window's drawable) in pixels; the platform install sets
  /// it from its options and the window keeps it current. The suspended
  /// placeholder and its close box are laid out on it.
  int screenWidth = 1280;
  int screenHeight = 720;
  /// True on a desktop build (window close, a quit button); false on a
  /// phone, where the system closes apps. Tests may change it.
  bool isDesktop = kDesktopBuild;
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  static constexpr bool kDesktopBuild = false;
#else
  static constexpr bool kDesktopBuild = true;
#endif
  /// False while the app is in the background (the window pauses then).
  bool focused = true;
  /// Set by the game or window to end the main loop.
  bool quitRequested = false;

  /// The app's life on a phone, as the system reports it (the window turns
  /// SDL's application events into these).
  enum class Lifecycle {
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    LowMemory
  };
  /// Going to the background (once, at the first of the two events) clears
  /// `focused` and calls every lifecycle handler with true: sound goes
  /// silent, the window writes the preferences. Coming back (once) sets
  /// `focused`, calls the handlers with false and, unless an ad is shown,
  /// counts a return to play (foregroundReturns) for the level to show its
  /// pause panel. A low-memory warning is logged.
  void HandleLifecycle(Lifecycle event);
  bool inBackground() const { return inBackground_; }
  /// Times the app came back from the background while no ad was shown.
  uint64_t foregroundReturns() const { return foregroundReturns_; }
  /// `handler(true)` on going to the background, `handler(false)` on coming
  /// back. Returns an id for RemoveLifecycleHandler; a handler must be
  /// removed before its owner goes away.
  int AddLifecycleHandler(std::function<void(bool background)> handler);
  void RemoveLifecycleHandler(int id);

  /// While set, the app is suspended under another full-screen surface (a
  /// shown ad), as a phone suspends an app: the main loop stops stepping the
  /// game and instead calls this once per frame with the unscaled frame time
  /// (pointer events stay readable through VirtualInput::TakePointerEvents).
  /// The window draws a placeholder with `suspendedLabel` and a close box
  /// (SuspendedCloseBox); whoever set the tick clears it to resume.
  std::function<void(float dt)> suspendedTick;
  std::string suspendedLabel;
  bool suspended() const { return static_cast<bool>(suspendedTick); }
  /// The close box of the placeholder in screen pixels (top-left origin):
  /// a square in the top-right corner.
  struct Box {
    float x0, y0, x1, y1;
  };
  static Box SuspendedCloseBox(int width, int height) {
    float side = 0.12f * static_cast<float>(height), margin = 0.03f * static_cast<float>(height);
    float w = static_cast<float>(width);
    return {w - margin - side, margin, w - margin, margin + side};
  }

 private:
  Engine& engine_;
  bool offline_ = false;
  bool inBackground_ = false;
  uint64_t foregroundReturns_ = 0;
  struct Handler {
    int id;
    std::function<void(bool)> call;
  };
  std::vector<Handler> lifecycleHandlers_;
  int nextHandlerId_ = 1;
  bool headless_ = false;
  ScreenshotHandler screenshot_;
};

}  // namespace platform
