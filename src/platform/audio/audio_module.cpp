#include "platform/audio/audio_module.h"

#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/platform.h"

namespace platform {

void InstallAudio(Engine& engine, const PlatformOptions& options) {
  if (!engine.Get<AudioSystem>())
    engine.AddSubsystem(std::make_unique<AudioSystem>(engine, options.headless));
}

}  // namespace platform
