#include "world/interact_call_event.h"

#include "platform/core/component_declaration.h"

namespace creak {

CREAK_COMPONENT(InteractCallEvent) {
  component
      .Field("interactEvent", &InteractCallEvent::interactEvent)
      .Method("InteractCall", &InteractCallEvent::InteractCall);
}

void InteractCallEvent::InteractCall() { interactEvent.Invoke(); }

}  // namespace creak
