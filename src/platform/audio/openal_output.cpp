// The OpenAL Soft sound output: clips in AL buffers, voices on AL sources,
// on the one device and context the process shares.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <vector>

#include "platform/audio/openal_output_internal.h"
#include "platform/audio/wav.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// The world is left-handed (+Z forward); OpenAL is right-handed (-Z forward).
void ToAl(Vec3 v, ALfloat* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

ALenum AlFormat(const WavData& wav) {
  if (wav.channels == 1) return wav.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return wav.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// One output device and context for the process. Opening a context restarts
// the device's mixer, which costs milliseconds; engines come and go (tests,
// scene tools) while the device stays. Each output owns only its sources
// and buffers.
class SharedDevice {
 public:
  static SharedDevice& Get() {
    static SharedDevice device;
    return device;
  }
  /// The context, opened on first use; null when no device opens.
  ALCcontext* Acquire() {
    if (tried_) return context_;
    tried_ = true;
    device_ = alcOpenDevice(nullptr);
    if (device_) context_ = alcCreateContext(device_, nullptr);
    if (!context_) {
      if (device_) alcCloseDevice(device_);
      device_ = nullptr;
    }
    return context_;
  }
  ~SharedDevice() {
    if (!context_) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

 private:
  SharedDevice() = default;
  bool tried_ = false;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
};

class OpenAlOutput final : public AudioOutput {
 public:
  explicit OpenAlOutput(ALCcontext* context) : context_(context) {
    // Audio::DistanceGain's curve: min / distance, the distance held within
    // the source's reference and max distances.
    MakeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }

  ~OpenAlOutput() override {
    MakeCurrent();
    for (ALuint s : sources_) alSourceStop(s);
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  }

  bool heard() const override { return true; }

  Handle LoadClip(const WavData& wav, bool& refused) override {
    refused = false;
    if (wav.samples.empty()) return 0;
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AlFormat(wav), wav.samples.data(), static_cast<ALsizei>(wav.samples.size()),
                 wav.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      refused = true;
      if (buffer) alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_.push_back(buffer);
    return buffer;
  }

  Handle Play(Handle clip, bool loop, const Placement& at, float gain) override {
    ALuint s = AcquireSource();
    if (!s) return 0;
    alSourcef(s, AL_GAIN, gain);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(clip));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(s, AL_SOURCE_RELATIVE, at.positional ? AL_FALSE : AL_TRUE);
    // A positional channel fades with distance (rolloff 1 makes the model's
    // curve exactly min / distance); one at the ears does not.
    alSourcef(s, AL_ROLLOFF_FACTOR, at.positional ? 1.0f : 0.0f);
    alSourcef(s, AL_REFERENCE_DISTANCE, at.minDistance);
    alSourcef(s, AL_MAX_DISTANCE, at.maxDistance);
    Place(s, at.positional, at.position);
    alSourcePlay(s);
    return s;
  }

  void SetGain(Handle channel, float gain) override {
    MakeCurrent();
    alSourcef(channel, AL_GAIN, gain);
  }

  void Place(Handle channel, bool positional, Vec3 position) override {
    MakeCurrent();
    ALfloat p[3] = {0, 0, 0};
    if (positional) ToAl(position, p);
    alSourcefv(channel, AL_POSITION, p);
  }

  void SetPaused(Handle channel, bool paused) override {
    MakeCurrent();
    ALint state = 0;
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(channel);
    if (!paused && state == AL_PAUSED) alSourcePlay(channel);
  }

  void Release(Handle channel) override {
    MakeCurrent();
    alSourceStop(channel);
    alSourcei(channel, AL_BUFFER, 0);
    idleSources_.push_back(channel);
  }

  void PlaceListener(Vec3 position, Vec3 forward, Vec3 up, float gain) override {
    MakeCurrent();
    ALfloat pos[3];
    ALfloat orient[6];
    ToAl(position, pos);
    ToAl(forward, orient);
    ToAl(up, orient + 3);
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orient);
    alListenerf(AL_GAIN, gain);
  }

  void SetListenerGain(float gain) override {
    MakeCurrent();
    alListenerf(AL_GAIN, gain);
  }

 private:
  // Engines alive at once share the context; each call makes sure it is the
  // current one.
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  ALuint AcquireSource() {
    MakeCurrent();
    if (!idleSources_.empty()) {
      ALuint s = idleSources_.back();
      idleSources_.pop_back();
      return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources
    sources_.push_back(s);
    return s;
  }

  ALCcontext* context_;
  std::vector<ALuint> sources_;      // every source made, playing or idle
  std::vector<ALuint> idleSources_;  // released, for the next Play
  std::vector<ALuint> buffers_;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeOpenAlOutput(Engine& engine) {
  ALCcontext* context = SharedDevice::Get().Acquire();
  if (!context) {
    Log(engine, "Audio: no output device could be opened; sounds are silent");
    return MakeNullAudioOutput();
  }
  return std::make_unique<OpenAlOutput>(context);
}

std::unique_ptr<AudioOutput> MakeOpenAlOutputOn(ALCcontext* context) {
  return std::make_unique<OpenAlOutput>(context);
}

}  // namespace platform
