#pragma once
// Virtual input: a name-keyed registry of axes and buttons fed by touch
// controls, keyboard, mouse, gamepad and scripts.
//
// An axis reads as the sum of every source feeding that name (a stick and
// the keyboard both feed "Horizontal"). A button is held while any source
// holds it and "went down this frame" in the frame in which it went from
// released to held. Events queued from outside the frame (devices,
// scripts) take effect at the input phase of the next frame; calls made
// during the frame (touch buttons routed in the input phase) take effect at
// once.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"
#include "platform/math/vec.h"

namespace platform {

/// The kind of device an event came from; None for scripts and tests.
enum class InputDevice { None = 0, Touch, KeyboardMouse, Gamepad };

/// A recorded input event, in the runner's script words.
struct InputEvent {
  enum class Kind { Axis, Press, Hold, Release, Key, Pointer };
  Kind kind = Kind::Axis;
  std::string name;                        // axis, button or key name; for pointers "down", "drag", "up"
  float value = 0;                         // axis value
  Vec2 position;                           // pointer position, screen pixels
  int finger = 0;                          // pointer id
  InputDevice device = InputDevice::None;  // where it came from (not recorded)
};

struct PointerEvent {
  enum class Phase { Down, Drag, Up };
  Phase phase = Phase::Down;
  Vec2 position;  // screen pixels, origin top-left
  int finger = 0;
};

class Engine;

class VirtualInput {
 public:
  /// `engine` receives the input's log lines; without one (a test's own
  /// input) they go to standard error only.
  explicit VirtualInput(Engine* engine = nullptr) : engine_(engine) {}

  // ---- reading (game code) ----
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  /// Keyboard keys by lower-case name ("a", "escape", "space").
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;

  // ---- registered axes (touch sticks) ----
  /// Registers an axis source; returns false (and logs) if this source
  /// name is already registered. Unregistering removes its contribution.
  bool RegisterAxis(const std::string& name, const void* owner);
  void UnregisterAxis(const std::string& name, const void* owner);
  bool IsAxisRegistered(std::string_view name) const;
  /// Sets the value a registered source contributes; ignored if unregistered.
  void SetRegisteredAxis(const std::string& name, const void* owner, float value);

  // ---- immediate feeding (inside the frame) ----
  void SetAxisSource(const std::string& name, const std::string& source, float value);
  void SetButtonSource(const std::string& name, const std::string& source, bool held);
  void SetKey(const std::string& key, bool held);

  // ---- queued feeding (devices, scripts): applied at the next BeginFrame ----
  void Queue(const InputEvent& e);
  /// Pointer events for the UI, handed out after BeginFrame.
  std::vector<PointerEvent> TakePointerEvents();

  /// Called by the engine at the start of each frame: applies queued events
  /// and the releases of last frame's presses, and records what it applied.
  void BeginFrame(int64_t frame);
  /// Whoever handles this frame's presses itself (a covering ad, a menu's
  /// highlight) calls this: every button and key that went down this frame
  /// no longer reads as down, for the rest of the frame and in the next
  /// frame should it carry the same number. Held state is kept.
  void ConsumeDowns();

  /// The device of the last applied event that named one (None until then):
  /// what the help on the controls describes.
  InputDevice lastDevice() const { return lastDevice_; }
  /// Notes a device as used now (a window's own handling, tests); None is
  /// ignored.
  void NoteDevice(InputDevice device);

  /// Events applied at the last BeginFrame (for --record).
  const std::vector<InputEvent>& appliedThisFrame() const { return applied_; }

  /// Clears every source, button and key (scene tests).
  void Reset();

 private:
  Engine* engine_;
  struct ButtonState {
    std::map<std::string, bool, std::less<>> sources;
    bool held = false;
    int64_t downFrame = -1;
    int64_t upFrame = -1;
  };
  void Recompute(ButtonState& b);
  void Apply(const InputEvent& e);

  int64_t frame_ = -1;
  InputDevice lastDevice_ = InputDevice::None;
  std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> axes_;
  std::map<std::string, std::map<const void*, float>, std::less<>> registered_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, ButtonState, std::less<>> keys_;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> applied_;
  std::vector<std::string> releaseButtons_;  // presses to release next frame
  std::vector<std::string> releaseKeys_;
  std::vector<PointerEvent> pointers_;
};

}  // namespace platform
