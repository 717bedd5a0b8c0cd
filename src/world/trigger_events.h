#pragma once
// TriggerEvents: a trigger volume that runs its callbacks once, the first
// time the player (an object tagged exactly "Player") enters it. Whether it
// fired is saved.
//
// Designer fields:
//   interactEvent  event list  run on the first entry of the player ([])
//   OnSaveEvent    event list  run by LoadState when a restored game had the
//                              volume fired already ([])
// Run-time state (dumped, saved): activated, the volume has fired; it never
// resets.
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
