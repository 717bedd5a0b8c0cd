#include "platform/ui/touch_button.h"

#include <cstdint>

#include "platform/core/engine.h"

namespace platform {

std::string TouchButton::SourceName() const {
  return "touch:" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

void TouchButton::Publish(bool held) {
  if (held) {
    if (!heldName_.empty()) return;
    heldName_ = buttonName;
    engine().input().SetButtonSource(heldName_, SourceName(), true);
  } else if (!heldName_.empty()) {
    engine().input().SetButtonSource(heldName_, SourceName(), false);
    heldName_.clear();
  }
}

void TouchButton::OnPointerDown(const PointerEventData& e) {
  fingers_.insert(e.finger);
  Publish(true);
}

void TouchButton::OnPointerUp(const PointerEventData& e) {
  fingers_.erase(e.finger);
  if (fingers_.empty()) Publish(false);
}

void TouchButton::OnDisable() {
  fingers_.clear();
  Publish(false);
}

}  // namespace platform
