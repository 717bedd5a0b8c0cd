/*
 * Turns a component's settings into voice requests for the engine's AudioSystem and remembers the
 * ids it gets back. One id, voice_, belongs to the main clip, and oneShots_ holds those of the
 * clips played over it; 0 means no voice. Settings are copied into the request when a sound
 * starts, so later edits wait for the next start, except the volume, which SetVolume passes on to
 * the main voice.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace platform {

CREAK_COMPONENT(AudioSource) {
  component.Field("clip", &AudioSource::clip)
      .Note("the clip Play() plays, a file stem under assets/sounds; empty: none")
      .Property<float>(
          "volume", [](const AudioSource& s) { return s.volume(); },
          [](AudioSource& s, float v) { s.SetVolume(v); })
      .Range(0, 1)
      .Note("clamped to the range when set")
      .Field("loop", &AudioSource::loop)
      .Note("Play() repeats until Stop()")
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Note("Play() whenever the component is enabled")
      .Field("spatial", &AudioSource::spatial)
      .Note("heard at the object's position, quieter with distance; else heard evenly")
      .Field("minDistance", &AudioSource::minDistance)
      .Unit("m")
      .Note("spatial: full volume within it; under 0.01 reads as 0.01")
      .Field("maxDistance", &AudioSource::maxDistance)
      .Unit("m")
      .Note("spatial: fades as minDistance / distance out to it, then holds; under minDistance: no fading")
      .Getter("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .Method("Play", &AudioSource::Play)
      .Note("restarts clip")
      .Method("Stop", &AudioSource::Stop)
      .Note("silences clip and every one-shot")
      .Method("PlayOneShot",
              static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot))
      .Note("another clip over it, at the volume")
      .Method("PlayOneShot",
              static_cast<void (AudioSource::*)(const std::string&, float)>(&AudioSource::PlayOneShot))
      .Note("another clip over it, at the volume times the scale");
}

// One-shots already sounding keep the volume they started with, since only voice_ is updated.
void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  if (voice_ == 0) return;
  if (auto* sys = engine().Get<AudioSystem>()) sys->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  auto* sys = engine().Get<AudioSystem>();
  // The old voice is stopped first, so a restart replaces the clip instead of layering it.
  if (sys && voice_ != 0) sys->Stop(voice_);
  voice_ = 0;
  VoiceRequest r;
  r.clip = clip;
  r.position = transform().position();
  r.follow = gameObject().ref();
  r.positional = spatial;
  r.loop = loop;
  r.volume = volume_;
  r.minDistance = minDistance;
  r.maxDistance = maxDistance;
  if (sys) {
    // Start returns 0 for an empty or unreadable clip, which leaves the source not playing.
    voice_ = sys->Start(r);
  } else {
    Audio::Report(engine(), r.clip, r.position);
  }
}

void AudioSource::PlayOneShot(const std::string& shot, float volumeScale) {
  VoiceRequest r;
  r.clip = shot;
  r.position = transform().position();
  r.follow = gameObject().ref();
  r.positional = spatial;
  // The product is clamped, so a volume of 0.5 with a scale of 3 gives 1, not 1.5.
  r.volume = Clamp01(volume_ * volumeScale);
  r.minDistance = minDistance;
  r.maxDistance = maxDistance;
  auto* sys = engine().Get<AudioSystem>();
  if (!sys) {
    Audio::Report(engine(), r.clip, r.position);
    return;
  }
  // Drops the ids of finished shots, so the list does not grow with each one fired.
  std::erase_if(oneShots_, [sys](int v) { return !sys->IsPlaying(v); });
  if (int v = sys->Start(r)) oneShots_.push_back(v);
}

void AudioSource::Stop() {
  if (auto* sys = engine().Get<AudioSystem>()) {
    if (voice_ != 0) sys->Stop(voice_);
    for (int v : oneShots_) sys->Stop(v);
  }
  voice_ = 0;
  oneShots_.clear();
}

// Covers the main clip only; a sounding one-shot does not count.
bool AudioSource::isPlaying() const {
  if (voice_ == 0) return false;
  auto* sys = engine().Get<AudioSystem>();
  return sys && sys->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

// Disabling silences the one-shots too; enabling the source again starts its clip afresh only
// through playOnAwake.
void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
