/*
 * Loads the level by name, so the asset scenes are registered first.
 */
#include "scenarios/greybox_level.h"

namespace creak::testing {

platform::Status LoadGreyboxLevel(platform::Engine& engine) {
  engine.scenes().RegisterAssetScenes();
  return engine.scenes().LoadNow("Greybox");
}

}  // namespace creak::testing
