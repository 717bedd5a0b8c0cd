#pragma once
// EnemyCall: a noise source that calls the enemy to this object's position
// (bound to buttons, trigger events, or called by CollideEvent). The enemy
// is the Enemy of the object tagged "Enemy", found at Awake; without one
// calls go nowhere.

#include "platform/core/component.h"

namespace creak {

class Enemy;

class EnemyCall : public platform::Component {
 public:
  platform::Ref<Enemy> enemy;

  /// Calls the enemy to this object's world position.
  void CallEnemy();

  void Awake() override;
};

}  // namespace creak
