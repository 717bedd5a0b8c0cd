/*
 * Registers the types before the optional platform install, then marks the app headless whether or
 * not the platform was installed.
 */
#include "scenarios/engine/headless_engine.h"

#include "platform/core/engine.h"
#include "platform/platform.h"
#include "scenarios/engine/scenario_types.h"

namespace creak::testing {

void MakeHeadless(platform::Engine& engine, bool withPlatform) {
  RegisterAllTypes();
  if (withPlatform) platform::InstallPlatform(engine, platform::PlatformOptions{});
  engine.app().SetHeadless(true);
}

}  // namespace creak::testing
