/*
 * Builds the registry entries for the enemy components by chaining calls on the entry that Add
 * returns. Each entry ties a name to a member pointer, so a member renamed in code can keep its
 * old name for scene data. Values the components set for themselves while running are entered with
 * State, and methods entered here can be reached by name.
 */
#include "enemy/enemy_types.h"

#include "enemy/collide_event.h"
#include "enemy/enemy.h"
#include "enemy/enemy_call.h"
#include "enemy/ik_control.h"
#include "platform/anim/animator.h"
#include "platform/core/type_registry.h"
#include "player/hide_spot.h"
#include "player/player_controller.h"

namespace creak {

void RegisterEnemyTypes(platform::TypeRegistry& r) {
  // Required() qualifies the field entered just before it, here player and then head. A field
  // inserted between the two calls would take over the requirement.
  r.Add<Enemy>("Enemy")
      .Field("player", &Enemy::player)
      .Required()
      .Field("head", &Enemy::head)
      .Required()
      .Field("doorsLayer", &Enemy::doorsLayer)
      .Field("seeDistance", &Enemy::seeDistance)
      .Field("enemyFOV", &Enemy::enemyFOV)
      .Field("closeDistance", &Enemy::closeDistance)
      .Field("lostTime", &Enemy::lostTime)
      .Field("patrolTime", &Enemy::patrolTime)
      .Field("walkSpeed", &Enemy::walkSpeed)
      .Field("footSteps", &Enemy::footSteps)
      .Field("catchSound", &Enemy::catchSound)
      .Field("hitSound", &Enemy::hitSound)
      .Field("wayPoints", &Enemy::wayPoints)
      .Field("wayPointWaitTime", &Enemy::wayPointWaitTime)
      .Field("playerLookSpeed", &Enemy::playerLookSpeed)
      .Field("catchDistance", &Enemy::catchDistance)
      .State("seePlayer", &Enemy::seePlayer)
      .State("chasePlayer", &Enemy::chasePlayer)
      .State("lostPlayer", &Enemy::lostPlayer)
      .State("searchState", &Enemy::searchState)
      .State("checkHidePlace", &Enemy::checkHidePlace)
      .State("currentWayPoint", &Enemy::currentWayPoint)
      .State("catchStage", &Enemy::catchStage)
      .State("targetPosition", &Enemy::targetPosition)
      .Method("CallEnemy", &Enemy::CallEnemy)
      .Method("SendHidePlace", &Enemy::SendHidePlace)
      .Method("RestartEnemyStats", &Enemy::RestartEnemyStats)
      .Method("PlayAnimationSound", &Enemy::PlayAnimationSound)
      .Method("FootStepPlay", &Enemy::FootStepPlay);

  // The enemy reference is State because Awake overwrites it with the result of the tag lookup.
  r.Add<EnemyCall>("EnemyCall").State("enemy", &EnemyCall::enemy).Method("CallEnemy", &EnemyCall::CallEnemy);

  r.Add<CollideEvent>("CollideEvent").Field("collideSound", &CollideEvent::collideSound);

  // lookObj is a Field although Start replaces it; animator is State, since Start takes it from
  // the component's own object.
  r.Add<IKControl>("IKControl")
      .Field("ikActive", &IKControl::ikActive)
      .Field("lookObj", &IKControl::lookObj)
      .State("animator", &IKControl::animator);
}

}  // namespace creak
