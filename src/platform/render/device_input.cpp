/*
 * Turns raw device events into named virtual input in two stages. Handle takes each event as it
 * arrives, notes which device it came from and appends presses, key names and pointer phases at
 * once. Held state (move keys, d-pad, stick positions, summed mouse motion) is only stored, and
 * EndFrame combines it into four axis values once the frame's events are in. Handle must therefore
 * see the whole frame before EndFrame runs, or late motion counts towards the next frame. Both
 * stages share lastDevice_, which tags what they emit.
 */
#include "platform/render/device_input.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Matched against the key's label (DeviceEvent::key), not its position. Translate walks the whole
// table without stopping at a match, so "escape" raises Pause and then Cancel.
struct ButtonKey {
  const char* key;
  const char* button;
};
// A key may raise several buttons: the game's and the menus' (see the header).
constexpr ButtonKey kKeyButtons[] = {
    {"e", "Interact"},          {"c", "Crouch"},       {"g", "Drop"},
    {"space", "Unhide"},        {"escape", "Pause"},   {"escape", "Cancel"},
    {"ac_back", "Pause"},       {"ac_back", "Cancel"}, {"return", "Submit"},
    {"keypad_enter", "Submit"}, {"up", "NavUp"},       {"down", "NavDown"},
    {"left", "NavLeft"},        {"right", "NavRight"},
};

struct PadButtonName {
  PadButton pad;
  const char* button;
};
constexpr PadButtonName kPadButtons[] = {
    {PadButton::South, "Interact"},     {PadButton::South, "Submit"},     {PadButton::East, "Crouch"},
    {PadButton::East, "Cancel"},        {PadButton::West, "Drop"},        {PadButton::North, "Unhide"},
    {PadButton::Start, "Pause"},        {PadButton::Back, "Pause"},       {PadButton::Back, "Cancel"},
    {PadButton::DpadUp, "NavUp"},       {PadButton::DpadDown, "NavDown"}, {PadButton::DpadLeft, "NavLeft"},
    {PadButton::DpadRight, "NavRight"},
};

// Guards what enters dpad_, so that set holds directions only and EndFrame can read it as a second
// set of move keys.
bool IsDpad(PadButton b) {
  return b == PadButton::DpadUp || b == PadButton::DpadDown || b == PadButton::DpadLeft ||
         b == PadButton::DpadRight;
}

InputEvent Event(InputEvent::Kind kind, std::string name) {
  InputEvent e;
  e.kind = kind;
  e.name = std::move(name);
  return e;
}

}  // namespace

// Returns the smallest free id and marks it used: with 0 and 2 held it gives 1. The caller must
// erase the id from fingersInUse_ when the pointer lifts, or it is never handed out again.
int DeviceInput::TakeFinger() {
  int id = 0;
  while (fingersInUse_.count(id)) ++id;
  fingersInUse_.insert(id);
  return id;
}

void DeviceInput::PointerEventOut(const char* phase, Vec2 pos, int finger, std::vector<InputEvent>& out) {
  InputEvent e = Event(InputEvent::Kind::Pointer, phase);
  e.position = pos;
  e.finger = finger;
  out.push_back(std::move(e));
}

float DeviceInput::Stick(PadAxis a) const {
  // Radial dead zone over the stick's two axes, rescaled so the response
  // starts at 0 just outside it.
  bool left = a == PadAxis::LeftX || a == PadAxis::LeftY;
  float x = pad_[left ? 0 : 2], y = pad_[left ? 1 : 3];
  float len = std::sqrt(x * x + y * y);
  // Measures both axes together, so a slight sideways lean is kept once the stick as a whole is
  // pushed. Returning here also avoids dividing by a zero length below.
  if (len <= kStickDeadZone) return 0;
  // At x 0.6, y 0 this gives (0.6 - 0.2) / 0.8 = 0.5. The cap matters in the corners, where the
  // length can pass 1: (1, 1) has length 1.41 and reads about 0.71 on each axis.
  float scaled = std::min(1.0f, (len - kStickDeadZone) / (1 - kStickDeadZone));
  float v = (a == PadAxis::LeftX || a == PadAxis::RightX) ? x : y;
  return v / len * scaled;
}

namespace {

InputDevice DeviceOf(const DeviceEvent& e) {
  using K = DeviceEvent::Kind;
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp:
    case K::MouseMove:
    case K::MouseDown:
    case K::MouseUp:
      return InputDevice::KeyboardMouse;
    case K::FingerDown:
    case K::FingerMove:
    case K::FingerUp:
      return InputDevice::Touch;
    case K::PadAxisMove:
      // Looks at the single moved axis, as the event carries no other, whereas Stick measures the
      // length over both.
      return std::abs(e.value) > DeviceInput::kStickDeadZone ? InputDevice::Gamepad : InputDevice::None;
    case K::PadButtonDown:
    case K::PadButtonUp:
      return InputDevice::Gamepad;
    case K::PadRemoved:
    case K::FocusLost:
      break;
  }
  return InputDevice::None;
}

}  // namespace

void DeviceInput::Handle(const DeviceEvent& e, std::vector<InputEvent>& out) {
  // Set before Translate so that this event's output carries its own device. Events that name
  // none, such as FocusLost, are tagged with the device used before them.
  if (InputDevice d = DeviceOf(e); d != InputDevice::None) lastDevice_ = d;
  size_t first = out.size();
  Translate(e, out);
  // Starts at the old size, because the caller's vector may already hold events from earlier calls
  // with their own tags.
  for (size_t i = first; i < out.size(); ++i) out[i].device = lastDevice_;
}

void DeviceInput::Translate(const DeviceEvent& e, std::vector<InputEvent>& out) {
  using K = DeviceEvent::Kind;
  switch (e.kind) {
    case K::KeyDown:
      // Auto-repeat would otherwise raise a new press over and over while a key is held.
      if (e.repeat) return;
      if (!e.physicalKey.empty()) moveKeys_.insert(e.physicalKey);
      if (!e.key.empty()) {
        out.push_back(Event(InputEvent::Kind::Key, e.key));
        for (const auto& kb : kKeyButtons)
          if (e.key == kb.key) out.push_back(Event(InputEvent::Kind::Press, kb.button));
      }
      return;
    case K::KeyUp:
      moveKeys_.erase(e.physicalKey);
      return;
    case K::MouseMove:
      // Captured motion is summed until EndFrame; free motion matters only while the button is
      // down, and plain hovering emits nothing.
      if (captured_) {
        mouseMotion_ = mouseMotion_ + e.motion;
      } else if (mouseFinger_ >= 0) {
        PointerEventOut("drag", e.position, mouseFinger_, out);
      }
      return;
    case K::MouseDown:
      if (captured_ || mouseFinger_ >= 0) return;
      mouseFinger_ = TakeFinger();
      PointerEventOut("down", e.position, mouseFinger_, out);
      return;
    case K::MouseUp:
      // Does not look at captured_, so a press begun before the pointer was captured still gets
      // its "up" and gives back its finger id.
      if (mouseFinger_ < 0) return;
      PointerEventOut("up", e.position, mouseFinger_, out);
      fingersInUse_.erase(mouseFinger_);
      mouseFinger_ = -1;
      return;
    case K::FingerDown: {
      auto it = touchFingers_.find(e.fingerId);
      // A second down for a finger already known keeps its id instead of taking another.
      if (it == touchFingers_.end()) it = touchFingers_.emplace(e.fingerId, TakeFinger()).first;
      PointerEventOut("down", e.position, it->second, out);
      return;
    }
    case K::FingerMove: {
      auto it = touchFingers_.find(e.fingerId);
      if (it != touchFingers_.end()) PointerEventOut("drag", e.position, it->second, out);
      return;
    }
    case K::FingerUp: {
      auto it = touchFingers_.find(e.fingerId);
      if (it == touchFingers_.end()) return;
      PointerEventOut("up", e.position, it->second, out);
      fingersInUse_.erase(it->second);
      touchFingers_.erase(it);
      return;
    }
    case K::PadAxisMove: {
      float& v = pad_[static_cast<int>(e.axis)];
      const float before = v;
      v = std::clamp(e.value, -1.0f, 1.0f);
      // The left stick pushed past half way also steps a menu's highlight.
      const char* plus = e.axis == PadAxis::LeftX   ? "NavRight"
                         : e.axis == PadAxis::LeftY ? "NavDown"
                                                    : nullptr;
      const char* minus = e.axis == PadAxis::LeftX ? "NavLeft" : e.axis == PadAxis::LeftY ? "NavUp" : nullptr;
      // Fires on the crossing only: 0.4 to 0.6 raises one press, 0.6 to 0.9 none. The stick must
      // come back to the threshold or below before it can step again.
      if (plus && before <= kStickNavThreshold && v > kStickNavThreshold)
        out.push_back(Event(InputEvent::Kind::Press, plus));
      if (minus && before >= -kStickNavThreshold && v < -kStickNavThreshold)
        out.push_back(Event(InputEvent::Kind::Press, minus));
      return;
    }
    case K::PadButtonDown:
      if (IsDpad(e.button)) dpad_.insert(e.button);
      for (const auto& pb : kPadButtons)
        if (pb.pad == e.button) out.push_back(Event(InputEvent::Kind::Press, pb.button));
      return;
    case K::PadButtonUp:
      dpad_.erase(e.button);
      return;
    case K::PadRemoved:
      std::fill(std::begin(pad_), std::end(pad_), 0.0f);
      dpad_.clear();
      return;
    case K::FocusLost:
      // The releases for held input may never arrive once focus is gone, so everything is let go
      // here. Open pointers get an "up" first. lastAxes_ stays, which lets the next EndFrame
      // report the axes returning to 0.
      moveKeys_.clear();
      dpad_.clear();
      std::fill(std::begin(pad_), std::end(pad_), 0.0f);
      mouseMotion_ = {};
      if (mouseFinger_ >= 0) PointerEventOut("up", e.position, mouseFinger_, out);
      mouseFinger_ = -1;
      for (const auto& [id, finger] : touchFingers_) PointerEventOut("up", e.position, finger, out);
      touchFingers_.clear();
      fingersInUse_.clear();
      return;
  }
}

void DeviceInput::EndFrame(float frameSeconds, std::vector<InputEvent>& out) {
  if (frameSeconds <= 0) frameSeconds = 1.0f / 60.0f;
  auto held = [&](const char* a, const char* b) { return moveKeys_.count(a) || moveKeys_.count(b); };
  // Opposite keys cancel to 0. The d-pad is added on top, and the clamp below brings W plus d-pad
  // up from 2 back to 1.
  float keyX = (held("d", "right") ? 1.0f : 0.0f) - (held("a", "left") ? 1.0f : 0.0f);
  float keyY = (held("w", "up") ? 1.0f : 0.0f) - (held("s", "down") ? 1.0f : 0.0f);
  keyX +=
      (dpad_.count(PadButton::DpadRight) ? 1.0f : 0.0f) - (dpad_.count(PadButton::DpadLeft) ? 1.0f : 0.0f);
  keyY += (dpad_.count(PadButton::DpadUp) ? 1.0f : 0.0f) - (dpad_.count(PadButton::DpadDown) ? 1.0f : 0.0f);

  // Stick y grows downwards and so does mouse y, hence the subtractions. For the mouse, 20 pixels
  // in a 0.025 second frame give 20 / (0.025 * 800) = 1. The two look axes are not clamped, so
  // fast motion reads above 1.
  float values[4] = {
      std::clamp(keyX + Stick(PadAxis::LeftX), -1.0f, 1.0f),
      std::clamp(keyY - Stick(PadAxis::LeftY), -1.0f, 1.0f),
      mouseMotion_.x / (frameSeconds * kMousePixelsPerUnit) + Stick(PadAxis::RightX) * kStickLookRate,
      -mouseMotion_.y / (frameSeconds * kMousePixelsPerUnit) - Stick(PadAxis::RightY) * kStickLookRate,
  };
  mouseMotion_ = {};
  const char* names[4] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
  for (int i = 0; i < 4; ++i) {
    auto it = lastAxes_.find(names[i]);
    float last = it == lastAxes_.end() ? 0.0f : it->second;
    // An axis that was never sent counts as 0, so a device at rest emits nothing, while a return
    // to 0 is sent once.
    if (values[i] == last) continue;
    lastAxes_[names[i]] = values[i];
    InputEvent e = Event(InputEvent::Kind::Axis, names[i]);
    e.value = values[i];
    e.device = lastDevice_;
    out.push_back(std::move(e));
  }
}

}  // namespace platform
