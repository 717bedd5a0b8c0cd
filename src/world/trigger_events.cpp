#include "world/trigger_events.h"

#include "platform/core/game_object.h"

namespace creak {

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
