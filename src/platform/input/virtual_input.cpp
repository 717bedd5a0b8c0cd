/*
 * Turns values from many sources into named axes, buttons and keys that can be polled. Queued
 * events wait until BeginFrame passes them to Apply, which feeds them through the same setters
 * that direct calls use. Button and key changes end in Recompute, which compares old and new held
 * state and stamps the frame of a press or release. The edge queries compare those stamps with
 * frame_, so direct calls belong after the frame's BeginFrame. Pointer events go to a separate
 * list that grows until TakePointerEvents empties it.
 */
#include "platform/input/virtual_input.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

namespace {
// Queued Hold, Press and Release share this one source entry, so the last one applied wins, while
// other sources of the same button keep their own.
constexpr const char* kQueuedSource = "queued";
}

float VirtualInput::GetAxis(std::string_view name) const {
  float sum = 0;
  if (auto it = axes_.find(name); it != axes_.end())
    for (const auto& [src, v] : it->second) sum += v;
  if (auto it = registered_.find(name); it != registered_.end())
    for (const auto& [owner, v] : it->second) sum += v;
  return sum;
}

bool VirtualInput::GetButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.downFrame == frame_;
}

bool VirtualInput::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.upFrame == frame_;
}

bool VirtualInput::GetKey(std::string_view key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.held;
}

bool VirtualInput::GetKeyDown(std::string_view key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.downFrame == frame_;
}

bool VirtualInput::RegisterAxis(const std::string& name, const void* owner) {
  auto& sources = registered_[name];
  if (sources.count(owner)) {
    Log(engine_, "Virtual axis \"" + name + "\" is already registered by this control");
    return false;
  }
  // A new owner adds zero until SetRegisteredAxis runs. Several owners may share a name, and
  // GetAxis sums them.
  sources[owner] = 0;
  return true;
}

void VirtualInput::UnregisterAxis(const std::string& name, const void* owner) {
  auto it = registered_.find(name);
  if (it == registered_.end()) return;
  it->second.erase(owner);
  if (it->second.empty()) registered_.erase(it);
}

bool VirtualInput::IsAxisRegistered(std::string_view name) const {
  auto it = registered_.find(name);
  return it != registered_.end() && !it->second.empty();
}

void VirtualInput::SetRegisteredAxis(const std::string& name, const void* owner, float value) {
  auto it = registered_.find(name);
  if (it == registered_.end()) return;
  auto s = it->second.find(owner);
  if (s != it->second.end()) s->second = value;
}

void VirtualInput::SetAxisSource(const std::string& name, const std::string& source, float value) {
  axes_[name][source] = value;
}

void VirtualInput::Recompute(ButtonState& b) {
  bool held = std::any_of(b.sources.begin(), b.sources.end(), [](const auto& p) { return p.second; });
  // Edges follow the combined state: with two sources holding, letting go of one leaves held true
  // and upFrame untouched, and a second source joining makes no new press.
  if (held && !b.held) b.downFrame = frame_;
  if (!held && b.held) b.upFrame = frame_;
  b.held = held;
}

void VirtualInput::SetButtonSource(const std::string& name, const std::string& source, bool held) {
  ButtonState& b = buttons_[name];
  b.sources[source] = held;
  Recompute(b);
}

void VirtualInput::SetKey(const std::string& key, bool held) {
  ButtonState& b = keys_[key];
  b.sources[kQueuedSource] = held;
  Recompute(b);
}

void VirtualInput::Queue(const InputEvent& e) { queue_.push_back(e); }

std::vector<PointerEvent> VirtualInput::TakePointerEvents() { return std::exchange(pointers_, {}); }

void VirtualInput::NoteDevice(InputDevice device) {
  if (device != InputDevice::None) lastDevice_ = device;
}

void VirtualInput::Apply(const InputEvent& e) {
  NoteDevice(e.device);
  switch (e.kind) {
    case InputEvent::Kind::Axis:
      SetAxisSource(e.name, kQueuedSource, e.value);
      break;
    case InputEvent::Kind::Hold:
      SetButtonSource(e.name, kQueuedSource, true);
      break;
    case InputEvent::Kind::Release:
      SetButtonSource(e.name, kQueuedSource, false);
      break;
    case InputEvent::Kind::Press:
      SetButtonSource(e.name, kQueuedSource, true);
      // A press lasts one frame: applied in frame 10, it is released by the next BeginFrame
      // through this list.
      releaseButtons_.push_back(e.name);
      break;
    case InputEvent::Kind::Key:
      SetKey(e.name, true);
      releaseKeys_.push_back(e.name);
      break;
    case InputEvent::Kind::Pointer: {
      PointerEvent p;
      p.phase = e.name == "down" ? PointerEvent::Phase::Down
                                 : (e.name == "up" ? PointerEvent::Phase::Up : PointerEvent::Phase::Drag);
      p.position = e.position;
      p.finger = e.finger;
      pointers_.push_back(p);
      break;
    }
  }
}

void VirtualInput::BeginFrame(int64_t frame) {
  frame_ = frame;
  applied_.clear();
  // Last frame's presses go up first, so a press every frame still edges.
  auto releases = std::exchange(releaseButtons_, {});
  // The list is emptied before the events below run, because Apply refills it with this frame's
  // presses. A button pressed by the queue alone in frames 10 and 11 gets both upFrame and
  // downFrame 11.
  for (const auto& name : releases) SetButtonSource(name, kQueuedSource, false);
  auto keyReleases = std::exchange(releaseKeys_, {});
  for (const auto& key : keyReleases) SetKey(key, false);
  auto events = std::exchange(queue_, {});
  for (const auto& e : events) {
    Apply(e);
    applied_.push_back(e);
  }
}

void VirtualInput::ConsumeDowns() {
  // -1 marks no press, so frame numbers must not be negative. As held stays set, a button still
  // down makes no new edge until it is released.
  for (auto* states : {&buttons_, &keys_})
    for (auto& [name, b] : *states)
      if (b.downFrame == frame_) b.downFrame = -1;
}

void VirtualInput::Reset() {
  // frame_ and lastDevice_ survive. Owners must register their axes again, since SetRegisteredAxis
  // ignores unknown ones.
  axes_.clear();
  registered_.clear();
  buttons_.clear();
  keys_.clear();
  queue_.clear();
  applied_.clear();
  releaseButtons_.clear();
  releaseKeys_.clear();
  pointers_.clear();
}

}  // namespace platform
