#pragma once
// Toggle: an on/off setting (invert look). A tap, a menu's Submit on the
// highlighted toggle, or the method "Flip" called by name turns it over;
// every change of isOn runs onValueChanged (its targets read isOn). The
// optional `graphic` (a check mark) is enabled exactly while isOn. A toggle
// that is not interactable, disabled or on an inactive object ignores taps
// and Flip. The tap needs a raycast target on the toggle or below it.

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/handle.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class Toggle : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> graphic;
  EventList onValueChanged;

  bool isOn() const { return isOn_; }
  /// Runs onValueChanged when the value changes.
  void SetIsOn(bool on);
  /// Sets without running onValueChanged (loading, restoring settings).
  void SetIsOnWithoutNotify(bool on);
  /// Turns it over, as a tap does (when usable).
  void Flip();
  /// Scene loading: the value as written, before Awake shows it.
  void LoadIsOn(bool on) { isOn_ = on; }

  void Awake() override;
  void OnPointerClick(const PointerEventData&) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace platform
