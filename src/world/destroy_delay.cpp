#include "world/destroy_delay.h"

#include "platform/core/engine.h"

namespace creak {

void DestroyDelay::Start() { StartSequence(DestroyAfterDelay()); }

platform::Sequence DestroyDelay::DestroyAfterDelay() {
  co_await platform::wait(destroyDelay);
  engine().Destroy(gameObject());
}

}  // namespace creak
