#pragma once
// Button: runs its onClick list when tapped, or when the method "Click" is
// called by name (the runner's `click OBJECT_ID`).
//
// Designer fields:
//   interactable   bool        a non-interactable button ignores taps and
//                              Click and draws with disabledColor (true)
//   onClick        event list  run once per click
//   normalColor    Color       tint of the Image on this object (1, 1, 1, 1)
//   pressedColor   Color       tint while a finger holds it (0.78, 0.78, 0.78, 1)
//   disabledColor  Color       tint while not interactable (0.78, 0.78, 0.78, 0.5)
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
