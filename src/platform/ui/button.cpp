#include "platform/ui/button.h"

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(Button) {
  component
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Getter("pressed", [](const Button& b) { return b.pressed(); })
      .Method("Click", &Button::Click);
}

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
