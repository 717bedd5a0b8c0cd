/*
 * Start gathers the animator and the look target once, and the look-at pass then reads the
 * target's position afresh at each call, so the head follows a moving target.
 */
#include "enemy/ik_control.h"

#include "enemy/enemy.h"
#include "platform/anim/animator.h"
#include "platform/core/component_declaration.h"
#include "player/player_controller.h"

namespace creak {

CREAK_COMPONENT(IKControl) {
  component.Field("ikActive", &IKControl::ikActive)
      .Note("the rig works only while true")
      .Field("lookObj", &IKControl::lookObj)
      .Note("the look target; replaced at Start by the Enemy's player")
      .State("animator", &IKControl::animator)
      .Note("the Animator on this object, from Start");
}

void IKControl::Start() {
  animator = GetComponent<platform::Animator>();
  Enemy* enemy = GetComponent<Enemy>();
  PlayerController* player = enemy ? enemy->player.Get() : nullptr;
  // Replaces any target set in the scene, even with an empty reference when there is no Enemy or
  // player.
  lookObj = player ? platform::ObjectRef(player->gameObject()) : platform::ObjectRef();
}

void IKControl::OnAnimatorIK(int) {
  if (!ikActive) return;
  platform::GameObject* target = lookObj.Get();
  platform::Animator* anim = animator.Get();
  // The target or the animator can be absent, and then the pass is left untouched.
  if (!target || !anim) return;
  anim->SetLookAtWeight(1, 1, 1, 1, 1);
  anim->SetLookAtPosition(target->transform().position());
}

}  // namespace creak
