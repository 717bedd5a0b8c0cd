#pragma once
// IKControl: turns the enemy's head (body and eyes) towards the player in
// the animator's look-at pass while switched on. Sits beside Enemy.
//
// Designer fields:
//   ikActive  bool: the rig works only while true (scene value until the
//             first respawn; Enemy switches it on when it pulls the player
//             out of a bed and off on every respawn)       default false
//   lookObj   object: the look target; replaced at Start by the transform of
//             the player of the Enemy on this object
// Run-time state (dumped): animator (the Animator on this object, from Start).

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
