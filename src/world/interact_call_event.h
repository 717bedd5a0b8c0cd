#pragma once
// InteractCallEvent: makes any object usable through the interaction probe;
// every use runs the designer's callbacks (hide places, puzzle blocks,
// switches), with no once-only guard. Its object must be on the probe's
// layers and bear its tag.

#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace creak {

class InteractCallEvent : public platform::Component {
 public:
  platform::EventList interactEvent;

  /// Runs interactEvent (called by the probe).
  void InteractCall();
};

}  // namespace creak
