#pragma once
// TriggerEvents: a trigger volume that runs its callbacks once, the first
// time the player (an object tagged exactly "Player") enters it; it never
// resets. Whether it fired is saved, and a restored game that had it fired
// runs its OnSaveEvent callbacks instead.
// The object needs a collider with isTrigger set.

#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace creak {

class TriggerEvents : public platform::Component {
 public:
  platform::EventList interactEvent;
  bool activated = false;
  platform::EventList OnSaveEvent;

  /// After a restore of activated: runs OnSaveEvent when it had fired.
  void LoadState();

  void OnTriggerEnter(const platform::TriggerContact& contact) override;
};

}  // namespace creak
