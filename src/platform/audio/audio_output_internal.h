#pragma once
// Where AudioSystem's voices are heard. Engine-private: only the audio
// module's own files include this.
//
// The system keeps every voice's clock, gain and report itself; an output
// only makes voices audible. So a run on the null output (nothing opened,
// nothing heard) reports, times and attenuates every sound exactly as a run
// on the device does.
//
// Positions are world space (metres, left-handed, +Z forward); gains are
// 0..1 and leave distance out: the output fades a positional channel by its
// distance to the listener over the channel's range with the curve of
// Audio::DistanceGain (the system computes the same figure for itself). An output lives as long as its
// AudioSystem and frees what it made when destroyed.

#include <cstdint>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/math/vec.h"

namespace platform {

class Engine;
struct WavData;

class AudioOutput {
 public:
  /// A clip's samples or a playing channel on the output; 0 is none.
  using Handle = uint32_t;

  virtual ~AudioOutput() = default;

  /// True when a device hears what is played.
  virtual bool heard() const = 0;

  /// Takes a clip's samples for playing; 0 when nothing can hold them (no
  /// device, no samples), with `refused` set when a device turned them down.
  virtual Handle LoadClip(const WavData& wav, bool& refused) = 0;

  /// Where a channel sounds: a positional one from `position`, fading over
  /// minDistance..maxDistance (metres, already clamped by
  /// Audio::ClampRange); another at the ears at full gain.
  struct Placement {
    bool positional = true;
    Vec3 position;
    float minDistance = Audio::kReferenceDistance;
    float maxDistance = Audio::kMaxDistance;
  };

  /// Starts `clip` from its beginning on a free channel at `gain`. 0 when
  /// no channel is free: the voice is then timed but not heard.
  virtual Handle Play(Handle clip, bool loop, const Placement& at, float gain) = 0;
  virtual void SetGain(Handle channel, float gain) = 0;
  virtual void Place(Handle channel, bool positional, Vec3 position) = 0;
  /// Pauses a playing channel, or resumes a paused one; others are left.
  virtual void SetPaused(Handle channel, bool paused) = 0;
  /// Stops `channel` and keeps it for a later Play.
  virtual void Release(Handle channel) = 0;

  /// The ears: where they are, which way they face, and the gain over
  /// everything heard.
  virtual void PlaceListener(Vec3 position, Vec3 forward, Vec3 up, float gain) = 0;
  virtual void SetListenerGain(float gain) = 0;
};

/// The OpenAL Soft output on the process's one device (opened by the first
/// call, kept until exit). When no device opens, one line goes to
/// `engine`'s log and a null output comes back.
std::unique_ptr<AudioOutput> MakeOpenAlOutput(Engine& engine);
/// The null output: opens nothing, hears nothing.
std::unique_ptr<AudioOutput> MakeNullAudioOutput();

}  // namespace platform
