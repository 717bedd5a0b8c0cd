#pragma once
// Sound: clips, voices, the listener and the sound report.
//
// Clips are WAV files (16- or 8-bit PCM, mono or stereo) named by their
// file stem: the clip "door_open" is assets/sounds/door_open.wav. They load
// on first use and stay loaded for the engine's life.
//
// Every sound started (AudioSource::Play, AudioSource::PlayOneShot,
// Audio::PlayClipAtPoint) is reported on the Reports channel as
//   {"sound": CLIP, "at": [x, y, z]}
// with the world position it plays at (an audio source's position for
// source plays). The report is the game asking for the sound: it is emitted
// also when the clip file is missing or unreadable (that is logged once per
// clip and nothing is heard) and when no output device is open. An empty
// clip name is "no sound": nothing is played, reported or logged.
//
// Timing follows unscaled time (pausing the game does not pause sounds): a
// voice plays for its clip's length from the frame it starts in, or until
// stopped when it loops. Playing state is computed from that, never from
// the device, so headless runs are exact.
//
// Loudness: a voice's gain is its volume (0..1) times, for positional
// voices, DistanceGain of its distance to the listener over the voice's
// range (its source's minDistance and maxDistance, or the defaults); the
// listener volume (0..1) scales everything. The device computes the same
// curve (OpenAL's clamped inverse-distance model) from the same range. Positional voices of mono clips are
// panned by the device from their position relative to the listener (see AudioListener); stereo clips are
// attenuated but not panned.
//
// Outputs (AudioBackend, chosen when the system is made):
//   OpenAl  OpenAL Soft's default device, opened once per process by the
//           first engine that needs it and kept until exit (engines share
//           it; two engines alive at once share the ears too). When no
//           device opens, each engine logs one line and everything above
//           still works, silently.
//   Null    nothing is opened (no device, no mixer thread) and nothing is
//           heard; every sound is reported, timed and attenuated the same.
//           Headless runs use it.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/subsystem.h"
#include "platform/math/vec.h"

namespace platform {

class Engine;
class AudioListener;

/// Static-style entry points; each finds the engine's AudioSystem (and
/// does nothing but report when none is installed).
class Audio {
 public:
  /// Plays `clip` once at world `position` with `volume` (0..1), attenuated
  /// by distance to the listener over the range minDistance..maxDistance
  /// (metres; see DistanceGain).
  static void PlayClipAtPoint(Engine& engine, const std::string& clip, Vec3 position, float volume = 1.0f,
                              float minDistance = kReferenceDistance, float maxDistance = kMaxDistance);
  /// Global volume of everything heard, clamped to 0..1. Default 1.
  static void SetListenerVolume(Engine& engine, float volume);
  static float ListenerVolume(Engine& engine);
  /// Seconds of sound in `clip`; 0 when it is missing.
  static float ClipLength(Engine& engine, const std::string& clip);
  /// Emits the sound report for `clip` at `at` on `engine`'s channel
  /// (nothing for an empty name).
  /// The entry points above and AudioSource call it; nothing else needs to.
  static void Report(Engine& engine, const std::string& clip, Vec3 at);

  /// Gain of a positional voice at `distance` metres from the listener
  /// over the range (ClampRange(minDistance, maxDistance)): 1 up to min,
  /// then min / distance, held at min / max from max on. With the default
  /// range a sound 500 m away is at 0.002 of its volume.
  static float DistanceGain(float distance, float minDistance = kReferenceDistance,
                            float maxDistance = kMaxDistance);
  static constexpr float kReferenceDistance = 1.0f;  // metres: the default minDistance
  static constexpr float kMaxDistance = 500.0f;      // metres: the default maxDistance
  static constexpr float kLeastDistance = 0.01f;     // metres: a smaller (or NaN) minDistance reads as this

  /// The range a voice fades over, as every voice and the device use it:
  /// min is at least kLeastDistance; a max below min reads as min (no
  /// fading: full volume at every distance).
  struct Range {
    float min = kReferenceDistance;
    float max = kMaxDistance;
  };
  static Range ClampRange(float minDistance, float maxDistance);
};

/// Where the sounds go (see the top of this file).
enum class AudioBackend { OpenAl, Null };

/// A sound to start (see AudioSystem::Start).
struct VoiceRequest {
  std::string clip;
  Vec3 position;     // world position (reported; heard there when positional)
  ObjectRef follow;  // when set, a positional voice moves with this object
  bool positional = true;
  bool loop = false;
  float volume = 1;                               // 0..1
  float minDistance = Audio::kReferenceDistance;  // metres; positional voices only
  float maxDistance = Audio::kMaxDistance;        // metres; positional voices only
};

/// What a live voice is doing (tests, debug overlay).
struct VoiceInfo {
  int id = 0;
  std::string clip;
  Vec3 position;
  bool positional = true;
  bool loop = false;
  float volume = 1;    // as requested
  float gain = 1;      // volume x distance gain (positional), before the listener volume
  Audio::Range range;  // the fading range (clamped), positional voices
};

class AudioSystem : public Subsystem {
 public:
  AudioSystem(Engine& engine, AudioBackend backend);
  ~AudioSystem() override;

  /// Reports the sound and starts it. Returns a voice id (> 0) while it can
  /// be heard or timed, 0 when nothing plays (empty name, missing clip).
  int Start(const VoiceRequest& request);
  void Stop(int voice);
  bool IsPlaying(int voice) const;
  void SetVolume(int voice, float volume);
  std::vector<VoiceInfo> Voices() const;

  float ClipLength(const std::string& clip);
  void SetListenerVolume(float volume);
  float listenerVolume() const;
  /// While the app is in the background every voice is paused and the
  /// listener is silent; the volume setting is kept. Follows the
  /// Application's lifecycle on its own.
  void SetSilenced(bool silenced);
  bool silenced() const;
  /// The output chosen when the system was made.
  AudioBackend backend() const;
  /// True when a device hears the sounds: the OpenAl output with its device open.
  bool hasDevice() const;

  /// The listener that positions the ears; the first one enabled wins.
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);

  /// Moves positional voices with their objects, applies distance gains,
  /// places the listener and retires finished voices.
  void AfterUpdate(Engine& engine, float dt) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
