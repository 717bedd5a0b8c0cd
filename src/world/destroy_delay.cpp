/*
 * Start launches a sequence that waits out destroyDelay and then destroys the component's own
 * object.
 */
#include "world/destroy_delay.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"

namespace creak {

CREAK_COMPONENT(DestroyDelay) {
  component.Field("destroyDelay", &DestroyDelay::destroyDelay)
      .Unit("s")
      .Min(0)
      .Note("scaled game time from the level start");
}

void DestroyDelay::Start() { StartSequence(DestroyAfterDelay()); }

platform::Sequence DestroyDelay::DestroyAfterDelay() {
  co_await platform::wait(destroyDelay);
  // Takes the whole object with all its components, not just this one.
  engine().Destroy(gameObject());
}

}  // namespace creak
