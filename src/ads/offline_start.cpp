/*
 * Loads a named scene after a delay, but only if the network is unreachable at start, the opposite
 * of the test in AdsManger::Start, so that the two do not both change the scene.
 */
#include "ads/offline_start.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"

namespace creak {

CREAK_COMPONENT(OfflineStart) {
  component.Field("sceneName", &OfflineStart::sceneName)
      .Note("scene loaded without network")
      .Field("delay", &OfflineStart::delay)
      .Unit("s")
      .Min(0)
      .Note("wait before loading, scaled time");
}

void OfflineStart::Start() {
  if (engine().app().internetReachability() != platform::NetworkReachability::NotReachable) return;
  StartSequence(LoadAfterDelay());
}

platform::Sequence OfflineStart::LoadAfterDelay() {
  co_await platform::wait(delay);
  engine().scenes().LoadScene(sceneName);
}

}  // namespace creak
