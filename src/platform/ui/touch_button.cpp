/*
 * Merges the fingers on a control into one held source of a virtual button. The first finger
 * publishes the press; lifting the last one, or disabling the component, releases it.
 */
#include "platform/ui/touch_button.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"

namespace platform {

CREAK_COMPONENT(TouchButton) {
  component.Field("buttonName", &TouchButton::buttonName)
      .Note("the virtual button held")
      .Getter("pressed", [](const TouchButton& b) { return b.pressed(); });
}

namespace {
// Source names are numbered in order of first use, so runs repeat exactly.
int nextTouchSource = 1;
}  // namespace

void TouchButton::Publish(bool held) {
  if (held) {
    // Further fingers change nothing while the button is held.
    if (!heldName_.empty()) return;
    if (source_.empty()) source_ = "touch:" + std::to_string(nextTouchSource++);
    heldName_ = buttonName;
    engine().input().SetButtonSource(heldName_, source_, true);
  } else if (!heldName_.empty()) {
    engine().input().SetButtonSource(heldName_, source_, false);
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
  // Forgets the fingers too, so pressed() turns false and a late lift finds nothing left to
  // release.
  fingers_.clear();
  Publish(false);
}

}  // namespace platform
