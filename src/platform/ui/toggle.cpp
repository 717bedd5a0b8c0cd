/*
 * Keeps an on/off state in step with an optional graphic and announces changes. Taps and Flip pass
 * a usability check and then SetIsOn, which stores and shows the state before it runs
 * onValueChanged.
 */
#include "platform/ui/toggle.h"

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(Toggle) {
  component
      .Property<bool>(
          "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool on) { t.LoadIsOn(on); })
      .Note("every change runs onValueChanged")
      .Field("interactable", &Toggle::interactable)
      .Note("false: ignores taps and Flip")
      .Field("graphic", &Toggle::graphic)
      .Note("enabled exactly while isOn (a check mark); optional")
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Note("run after each change; its targets read isOn")
      .Method("Flip", &Toggle::Flip)
      .Note("turns it over, as a tap does");
}

// LoadIsOn only stores the flag, so the graphic catches up here.
void Toggle::Awake() { ShowGraphic(); }

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  bool changed = on != isOn_;
  SetIsOnWithoutNotify(on);
  if (changed) onValueChanged.Invoke();
}

// The check sits here, so code calling SetIsOn directly can still change an unusable toggle.
void Toggle::Flip() {
  if (!interactable || !isActiveAndEnabled()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) { Flip(); }

}  // namespace platform
