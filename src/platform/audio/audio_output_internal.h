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
// 0..1 and already include distance. An output lives as long as its
// AudioSystem and frees what it made when destroyed.

#include <cstdint>
#include <memory>

#include "platform/math/vec.h"

namespace platform {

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

  /// Starts `clip` from its beginning on a free channel at `gain`; a
  /// positional channel sounds from `position`, another at the ears. 0 when
  /// no channel is free: the voice is then timed but not heard.
  virtual Handle Play(Handle clip, bool loop, bool positional, Vec3 position, float gain) = 0;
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
/// call, kept until exit). When no device opens, one line is logged and a
/// null output comes back.
std::unique_ptr<AudioOutput> MakeOpenAlOutput();
/// The null output: opens nothing, hears nothing.
std::unique_ptr<AudioOutput> MakeNullAudioOutput();

}  // namespace platform
