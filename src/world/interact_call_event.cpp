#include "world/interact_call_event.h"

namespace creak {

void InteractCallEvent::InteractCall() { interactEvent.Invoke(); }

}  // namespace creak
