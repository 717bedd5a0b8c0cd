/*
 * On a hard enough collision, plays a clip at the object's position and then calls the enemy
 * through EnemyCall, if the object has one.
 */
#include "enemy/collide_event.h"

#include "enemy/enemy_call.h"
#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"

namespace creak {

CREAK_COMPONENT(CollideEvent) {
  component.Field("collideSound", &CollideEvent::collideSound).Note("clip played on a hard hit");
}

void CollideEvent::OnCollisionEnter(const platform::Collision& collision) {
  // Negated so that a NaN speed also returns.
  if (!(collision.relativeVelocity.Length() > kHardHitSpeed)) return;
  platform::Audio::PlayClipAtPoint(engine(), collideSound, transform().position());
  if (EnemyCall* call = GetComponent<EnemyCall>()) call->CallEnemy();
}

}  // namespace creak
