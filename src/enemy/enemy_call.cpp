/*
 * Looks the enemy up once at Awake and forwards calls to it with the position read at call time,
 * so a moved object calls from where it now stands.
 */
#include "enemy/enemy_call.h"

#include "enemy/enemy.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"

namespace creak {

CREAK_COMPONENT(EnemyCall) {
  component.State("enemy", &EnemyCall::enemy)
      .Note("the Enemy of the object tagged \"Enemy\", from Awake")
      .Method("CallEnemy", &EnemyCall::CallEnemy)
      .Note("a noise at this object's position");
}

void EnemyCall::Awake() {
  platform::GameObject* tagged = engine().FindWithTag("Enemy");
  enemy = tagged ? tagged->GetComponent<Enemy>() : nullptr;
}

void EnemyCall::CallEnemy() {
  if (Enemy* e = enemy.Get()) e->CallEnemy(transform().position());
}

}  // namespace creak
