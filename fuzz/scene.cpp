// Arbitrary bytes as a scene file, loaded the way the headless runner loads
// one (the full platform and game types, headless) and run for two frames:
// a scene is either refused with a message or loads and runs; nothing
// crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/runner.h"
#include "platform/core/engine.h"

namespace {

platform::Engine& FuzzEngine() {
  static platform::Engine* engine = [] {
    auto* e = new platform::Engine();
    e->SetConsoleLogging(false);
    creak::RunOptions options;
    options.offline = true;
    options.dataDir = "/tmp/creak-fuzz-scene-" + std::to_string(getpid());
    std::string error;
    if (!creak::SetupEngine(*e, options, true, false, error)) __builtin_trap();
    return e;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Engine& engine = FuzzEngine();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!engine.scenes().LoadFromText(text, "fuzz.json").ok()) return 0;
  for (int frame = 0; frame < 2; ++frame) engine.Step(1.0f / 60.0f);
  return 0;
}
