#include "world/trigger_events.h"

#include "platform/core/component_declaration.h"
#include "platform/core/game_object.h"

namespace creak {

CREAK_COMPONENT(TriggerEvents) {
  component
      .Field("interactEvent", &TriggerEvents::interactEvent)
      .State("activated", &TriggerEvents::activated)
      .Field("OnSaveEvent", &TriggerEvents::OnSaveEvent)
      .Method("LoadState", &TriggerEvents::LoadState);
}

void TriggerEvents::LoadState() {
  if (activated) OnSaveEvent.Invoke();
}

void TriggerEvents::OnTriggerEnter(const platform::TriggerContact& contact) {
  platform::GameObject* other = contact.gameObject.Get();
  if (!other || other->tag() != "Player") return;
  if (activated) return;
  interactEvent.Invoke();
  activated = true;
}

}  // namespace creak
