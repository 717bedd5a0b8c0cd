#include "scenarios/greybox_level.h"

namespace creak::testing {

platform::Status LoadGreyboxLevel(platform::Engine& engine) {
  if (platform::Status s = engine.scenes().RegisterAssetScenes(); !s.ok()) return s;
  return engine.scenes().LoadNow("Greybox");
}

}  // namespace creak::testing
