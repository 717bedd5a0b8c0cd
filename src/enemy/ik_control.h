#pragma once
// IKControl: turns the enemy's head (body and eyes) towards the player in
// the animator's look-at pass while switched on. Sits beside Enemy, whose
// player's transform becomes the look target at Start. ikActive keeps its
// scene value until the first respawn: Enemy switches it on when it pulls
// the player out of a bed and off on every respawn.

#include "platform/core/component.h"

namespace platform {
class Animator;
}

namespace creak {

class IKControl : public platform::Component {
 public:
  bool ikActive = false;
  platform::ObjectRef lookObj;
  platform::Ref<platform::Animator> animator;

  void Start() override;
  /// Full look-at weights towards lookObj's origin while ikActive; otherwise
  /// leaves the pass alone.
  void OnAnimatorIK(int layer) override;
};

}  // namespace creak
