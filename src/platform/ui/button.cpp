#include "platform/ui/button.h"

namespace platform {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) { ++pressCount_; }

void Button::OnPointerUp(const PointerEventData&) {
  if (pressCount_ > 0) --pressCount_;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnDisable() { pressCount_ = 0; }

}  // namespace platform
