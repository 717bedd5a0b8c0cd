#include "platform/audio/audio_module.h"

#include <cstdlib>
#include <memory>

#include "platform/app/platform_options.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"

namespace platform {

void InstallAudio(Engine& engine, const PlatformOptions& options) {
  if (engine.Get<AudioSystem>()) return;
  AudioBackend backend = options.headless && !options.soundDevice ? AudioBackend::Null : AudioBackend::OpenAl;
  // A headless engine that asks for the device gets OpenAL's own null
  // driver, which mixes into nothing, unless ALSOFT_DRIVERS names another.
  if (backend == AudioBackend::OpenAl && options.headless) setenv("ALSOFT_DRIVERS", "null", 0);
  engine.AddSubsystem(std::make_unique<AudioSystem>(engine, backend));
}

}  // namespace platform
