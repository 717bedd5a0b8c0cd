/*
 * Runs one event list at the first contact of an object tagged Player, and another after a
 * restore. Both paths hang on the single flag `activated`.
 */
#include "world/trigger_events.h"

#include "platform/core/component_declaration.h"
#include "platform/core/game_object.h"

namespace creak {

CREAK_COMPONENT(TriggerEvents) {
  component.Field("interactEvent", &TriggerEvents::interactEvent)
      .Note("run on the player's first entry")
      .State("activated", &TriggerEvents::activated)
      .Note("the volume has fired; saved")
      .Field("OnSaveEvent", &TriggerEvents::OnSaveEvent)
      .Note("run by LoadState when a restored game had the volume fired")
      .Method("LoadState", &TriggerEvents::LoadState)
      .Note("after a restore of activated");
}

void TriggerEvents::LoadState() {
  if (activated) OnSaveEvent.Invoke();
}

void TriggerEvents::OnTriggerEnter(const platform::TriggerContact& contact) {
  platform::GameObject* other = contact.gameObject.Get();
  if (!other || other->tag() != "Player") return;
  if (activated) return;
  // The flag is set after the callbacks return, so a callback that reads `activated` here still
  // sees false.
  interactEvent.Invoke();
  activated = true;
}

}  // namespace creak
