#include "platform/audio/audio_module.h"

#include <cstdlib>
#include <memory>

#include "platform/app/platform_options.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Property<float>(
          "volume", [](const AudioSource& s) { return s.volume(); },
          [](AudioSource& s, float v) { s.SetVolume(v); })
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatial", &AudioSource::spatial)
      .Getter("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("PlayOneShot",
              static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot))
      .Method("PlayOneShot",
              static_cast<void (AudioSource::*)(const std::string&, float)>(&AudioSource::PlayOneShot));
  registry.Add<AudioListener>("AudioListener");
}

void InstallAudio(Engine& engine, const PlatformOptions& options) {
  if (engine.Get<AudioSystem>()) return;
  AudioBackend backend = options.headless && !options.soundDevice ? AudioBackend::Null : AudioBackend::OpenAl;
  // A headless engine that asks for the device gets OpenAL's own null
  // driver, which mixes into nothing, unless ALSOFT_DRIVERS names another.
  if (backend == AudioBackend::OpenAl && options.headless) setenv("ALSOFT_DRIVERS", "null", 0);
  engine.AddSubsystem(std::make_unique<AudioSystem>(engine, backend));
}

}  // namespace platform
