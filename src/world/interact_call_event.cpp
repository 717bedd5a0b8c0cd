/*
 * Passes a use on to the event list, whose bindings the probe also reads to choose its prompt.
 */
#include "world/interact_call_event.h"

#include "platform/core/component_declaration.h"

namespace creak {

CREAK_COMPONENT(InteractCallEvent) {
  component.Field("interactEvent", &InteractCallEvent::interactEvent)
      .Note("run on every use")
      .Method("InteractCall", &InteractCallEvent::InteractCall)
      .Note("runs interactEvent, as a use does");
}

void InteractCallEvent::InteractCall() { interactEvent.Invoke(); }

}  // namespace creak
