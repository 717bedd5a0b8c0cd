#include "enemy/ik_control.h"

#include "enemy/enemy.h"
#include "platform/anim/animator.h"
#include "platform/core/component_declaration.h"
#include "player/player_controller.h"

namespace creak {

CREAK_COMPONENT(IKControl) {
  component
      .Field("ikActive", &IKControl::ikActive)
      .Field("lookObj", &IKControl::lookObj)
      .State("animator", &IKControl::animator);
}

void IKControl::Start() {
  animator = GetComponent<platform::Animator>();
  Enemy* enemy = GetComponent<Enemy>();
  PlayerController* player = enemy ? enemy->player.Get() : nullptr;
  lookObj = player ? platform::ObjectRef(player->gameObject()) : platform::ObjectRef();
}

void IKControl::OnAnimatorIK(int) {
  if (!ikActive) return;
  platform::GameObject* target = lookObj.Get();
  platform::Animator* anim = animator.Get();
  if (!target || !anim) return;
  anim->SetLookAtWeight(1, 1, 1, 1, 1);
  anim->SetLookAtPosition(target->transform().position());
}

}  // namespace creak
