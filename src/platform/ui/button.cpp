/*
 * Counts the fingers on the button to choose its tint, and sends taps and calls by name alike
 * through Click, whose checks decide whether onClick runs.
 */
#include "platform/ui/button.h"

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(Button) {
  component.Field("interactable", &Button::interactable)
      .Note("false: ignores taps and Click, drawn with disabledColor")
      .Field("onClick", &Button::onClick)
      .Note("run once per click")
      .Field("normalColor", &Button::normalColor)
      .Range(0, 1)
      .Note("tint of the Image on this object")
      .Field("pressedColor", &Button::pressedColor)
      .Range(0, 1)
      .Note("tint while a finger holds it")
      .Field("disabledColor", &Button::disabledColor)
      .Range(0, 1)
      .Note("tint while not interactable")
      .Getter("pressed", [](const Button& b) { return b.pressed(); })
      .Method("Click", &Button::Click)
      .Note("runs onClick, as a tap does");
}

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

Color Button::tint() const {
  // Comes before the pressed test, so a held button still shows disabledColor.
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

// A count rather than a flag: with two fingers down, lifting one leaves 1 and the button stays
// pressed.
void Button::OnPointerDown(const PointerEventData&) { ++pressCount_; }

void Button::OnPointerUp(const PointerEventData&) {
  // A release that arrives after OnDisable reset the count must not take it below zero.
  if (pressCount_ > 0) --pressCount_;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnDisable() { pressCount_ = 0; }

}  // namespace platform
