#pragma once
// The game window: an SDL window with an OpenGL ES 3.0 context, its
// events fed to the virtual input, and the frame shown on Present.
//
// One window at a time. Keys it handles itself: F11 or Alt+Enter toggle
// fullscreen (they still reach the game as keys). Focus lost, minimised
// or sent to the background sets Application::focused to false (and lets
// go of every held key, stick and finger); regained, true again. The app
// going to the background (SDL's application events, a phone's home
// button) also goes to Application::HandleLifecycle (sound silent, the
// level's pause panel on return) and writes the preferences; a low-memory
// warning is logged; a phone's back button arrives as Escape. The
// Application's pointerCaptured() / cursorShown() are applied at every
// PumpEvents: a captured pointer is in relative mouse mode and its motion
// looks around, see device_input.h; a shown ad always frees it. The
// Application's screen size follows the drawable size.
//
// With SDL_VIDEODRIVER=offscreen the window is an invisible EGL surface
// (no X server needed). Without that request, a machine with no display
// makes Open fail with a one-line reason.

#include <memory>
#include <string>

#include "platform/render/device_input.h"

namespace platform {

class Engine;

struct WindowOptions {
  std::string title = "Creak";
  int width = 1280;  // window size in screen points, landscape by default
  int height = 720;
  bool fullscreen = false;  // desktop-sized fullscreen
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  /// Opens the window; null with `error` set (one line) when no display or
  /// no GL ES 3.0 context can be had, or a window is already open.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles every pending event: queues input on engine.input(), keeps
  /// the UI's screen size in step with the window, applies the cursor
  /// state, sets engine.app().focused and, on a close request,
  /// quitRequested() and engine.app().quitRequested. Call once per frame
  /// before Engine::Step.
  void PumpEvents(Engine& engine);
  bool quitRequested() const { return quitRequested_; }

  /// Shows the frame drawn since the last Present. While the app is
  /// suspended it first draws the suspended placeholder (the engine is not
  /// stepped then, so nothing else draws). With nothing drawn, the window
  /// keeps showing the previous frame.
  void Present(Engine& engine);

  /// Drawable size in pixels (differs from the window size on high-DPI
  /// screens); pointer positions are in these pixels too.
  int width() const;
  int height() const;
  bool fullscreen() const { return fullscreen_; }
  void ToggleFullscreen();
  /// True when the window is an invisible offscreen surface.
  bool offscreen() const { return offscreen_; }

  /// The device mapping (for inspection in tests).
  const DeviceInput& devices() const { return devices_; }

 private:
  Window() = default;
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  DeviceInput devices_;
  bool quitRequested_ = false;
  bool fullscreen_ = false;
  bool offscreen_ = false;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
  int uiWidth_ = 0, uiHeight_ = 0;
};

}  // namespace platform
