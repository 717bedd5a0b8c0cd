#pragma once
// Button: runs its onClick list once per click: a tap, or the method
// "Click" called by name (the runner's `click OBJECT_ID`). It tints the
// Image on its object with its normal colour, its pressed colour while a
// finger holds it and its disabled colour while not interactable; a
// non-interactable button ignores taps and Click.
// A tap is a press and a release over the same button; the tap needs a
// raycast target on the button or below it. A button on an inactive object,
// or a disabled Button, does not click.

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  EventList onClick;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Runs onClick when active, enabled and interactable.
  void Click();
  /// True while at least one finger holds the button down.
  bool pressed() const { return pressCount_ > 0; }
  /// The tint for the Image on this object in its current state.
  Color tint() const;

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void OnDisable() override;

 private:
  int pressCount_ = 0;
};

}  // namespace platform
