#pragma once
// Turns keyboard, mouse, touch and gamepad events into virtual input events
// (InputEvent, queued so that a run can be recorded and replayed).
//
//   keyboard  W A S D / arrow keys   "Horizontal", "Vertical" (-1..1)
//             E "Interact", C "Crouch", G "Drop", Space "Unhide",
//             Escape and the phone's Back key "Pause" and "Cancel"
//             (each a press: down this frame, up the next)
//             every key also as a Key event by lower-case name, spaces as
//             underscores ("a", "escape", "f3", "left_shift")
//   mouse     while captured (pointer locked): "Mouse X", "Mouse Y" from
//             the motion; otherwise the left button is a finger on the UI
//   touch     every finger a pointer (down, drag, up) in screen pixels
//   gamepad   left stick and d-pad move, right stick looks;
//             A "Interact", B "Crouch", X "Drop", Y "Unhide", Start "Pause",
//             Back "Pause" and "Cancel"
//   menus     the same keys and buttons also raise the menu presses:
//             "Submit" (Enter, gamepad A), "Cancel" (Escape, Back,
//             gamepad B), "NavUp", "NavDown", "NavLeft", "NavRight" (arrow
//             keys, d-pad, the left stick pushed past kStickNavThreshold).
//             A menu that handles one of them consumes the frame's presses
//             (VirtualInput::ConsumeDowns), so gamepad A on a menu button
//             does not also reach "Interact".
//
// Look scale: "Mouse X"/"Mouse Y" are a turning rate. The mouse gives
// (pixels moved this frame) / (frame seconds * kMousePixelsPerUnit), so
// 800 pixels per second read as 1.0 at any frame rate; a fully deflected
// right stick reads kStickLookRate. Positive "Mouse Y" looks up.
// Move keys go by key position (W A S D wherever the layout puts them),
// action keys by the letter on the key.
//
// Finger ids: each pointer (the mouse button or a touching finger) takes the
// smallest id not held by another pointer when it goes down, so the first
// finger is 0.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/virtual_input.h"
#include "platform/math/vec.h"

namespace platform {

enum class PadAxis { LeftX, LeftY, RightX, RightY };
enum class PadButton { South, East, West, North, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, Other };

/// One device event, already in the window's terms (pixels, -1..1 sticks).
struct DeviceEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,  // left button
    MouseUp,
    FingerDown,
    FingerMove,
    FingerUp,
    PadAxisMove,
    PadButtonDown,
    PadButtonUp,
    PadRemoved,
    FocusLost,  // releases everything held
  };
  Kind kind = Kind::KeyDown;
  std::string key;          // KeyDown/Up: lower-case name of the key's label
  std::string physicalKey;  // KeyDown/Up: lower-case name of the key's position (US layout)
  bool repeat = false;      // KeyDown: auto-repeat
  Vec2 position;            // Mouse*, Finger*: screen pixels, top-left origin
  Vec2 motion;              // MouseMove: pixels moved since the last event
  int64_t fingerId = 0;     // Finger*: the device's id for the finger
  PadAxis axis = PadAxis::LeftX;
  float value = 0;  // PadAxisMove: -1..1, +x right, +y down
  PadButton button = PadButton::Other;
};

class DeviceInput {
 public:
  static constexpr float kMousePixelsPerUnit = 800.0f;
  static constexpr float kStickLookRate = 1.5f;
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kStickNavThreshold = 0.5f;

  /// While captured, mouse motion looks and the button is no pointer.
  void SetPointerCaptured(bool captured) { captured_ = captured; }
  bool pointerCaptured() const { return captured_; }

  /// Translates one event, appending what it raises to `out`, each tagged
  /// with its device (keys and mouse, touch, gamepad; a stick inside its
  /// dead zone names no device, so a resting pad does not take over).
  void Handle(const DeviceEvent& e, std::vector<InputEvent>& out);
  /// Once per frame after the frame's events: appends the four axes where
  /// their value changed, tagged with the device of the last event that
  /// named one. `frameSeconds` is the frame time the mouse motion
  /// is measured over (<= 0 reads as 1/60).
  void EndFrame(float frameSeconds, std::vector<InputEvent>& out);

 private:
  void Translate(const DeviceEvent& e, std::vector<InputEvent>& out);
  int TakeFinger();
  void PointerEventOut(const char* phase, Vec2 pos, int finger, std::vector<InputEvent>& out);
  float Stick(PadAxis a) const;

  bool captured_ = false;
  InputDevice lastDevice_ = InputDevice::None;
  std::set<std::string> moveKeys_;  // physical move keys held
  std::set<PadButton> dpad_;
  float pad_[4] = {0, 0, 0, 0};
  Vec2 mouseMotion_;
  int mouseFinger_ = -1;  // finger id while the mouse button is down
  std::map<int64_t, int> touchFingers_;
  std::set<int> fingersInUse_;
  std::map<std::string, float> lastAxes_;
};

}  // namespace platform
