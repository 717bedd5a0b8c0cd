#pragma once
// The full-screen surface a shown interstitial, rewarded video or the
// mediation debugger covers the game with.
//
// While a surface is up the application is suspended, as a phone suspends
// an app under another screen: the main loop stops stepping the game and
// calls the surface's tick with the unscaled frame time instead; the window
// draws the placeholder with its label and close box. The surface closes
// when a pointer (mouse or finger) goes down or up inside the close box, when
// the virtual button "Cancel" goes down (Escape, Back, gamepad B), or by
// itself after its duration. Everything the player presses while it is up
// is the surface's: no press made under it reads as down in the game (the
// Escape that closes it does not also pause). While it is up the pointer is
// free whatever the game asked for (Application::pointerCaptured). In
// headless runs a surface without a duration closes at once, without
// suspending. Only one surface is up at a time.

#include <functional>
#include <string>

namespace platform {

class Engine;

class AdScreen {
 public:
  /// The virtual button that closes a surface (see device_input.h).
  static constexpr const char* kCloseButton = "Cancel";

  /// The close box is laid out on the Application's screen size.
  AdScreen(Engine& engine, bool headless) : engine_(engine), headless_(headless) {}
  ~AdScreen();
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  /// Puts up a surface. `seconds` > 0 closes it by itself after that much
  /// unscaled time; 0 waits for the close box (headless: closes at once).
  /// `onClosed` runs when it closes (inside Open for an instant close).
  /// Returns false, and does nothing, while another surface is up.
  bool Open(std::string label, float seconds, std::function<void()> onClosed);
  bool isOpen() const { return open_; }
  /// False while this or any other surface suspends the app.
  bool available() const;
  /// Seconds the current surface has been up.
  float elapsed() const { return elapsed_; }

 private:
  void Tick(float dt);
  void Close();

  Engine& engine_;
  bool headless_;
  bool open_ = false;
  float seconds_ = 0;
  float elapsed_ = 0;
  std::function<void()> onClosed_;
};

}  // namespace platform
