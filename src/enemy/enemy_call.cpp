#include "enemy/enemy_call.h"

#include "enemy/enemy.h"
#include "platform/core/engine.h"

namespace creak {

void EnemyCall::Awake() {
  platform::GameObject* tagged = engine().FindWithTag("Enemy");
  enemy = tagged ? tagged->GetComponent<Enemy>() : nullptr;
}

void EnemyCall::CallEnemy() {
  if (Enemy* e = enemy.Get()) e->CallEnemy(transform().position());
}

}  // namespace creak
