#include "platform/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/app/assets.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/wav.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reports.h"
#include "platform/core/transform.h"

namespace platform {

namespace {

// The world is left-handed (+Z forward); OpenAL is right-handed (-Z forward).
void ToAl(Vec3 v, ALfloat* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// One output device and context for the process. Opening a context restarts
// the device's mixer, which costs milliseconds; engines come and go (tests,
// scene tools) while the device stays. Each AudioSystem owns only its
// sources and buffers.
class SharedOutput {
 public:
  static SharedOutput& Get() {
    static SharedOutput output;
    return output;
  }
  /// The context, opened on first use; null when no device opens (each
  /// engine's AudioSystem logs that).
  ALCcontext* Acquire(bool headless) {
    if (tried_) return context_;
    tried_ = true;
    // Headless runs mix into nothing; an explicit driver choice wins.
    if (headless) setenv("ALSOFT_DRIVERS", "null", 0);
    device_ = alcOpenDevice(nullptr);
    if (device_) context_ = alcCreateContext(device_, nullptr);
    if (!context_) {
      if (device_) alcCloseDevice(device_);
      device_ = nullptr;
    }
    return context_;
  }
  ~SharedOutput() {
    if (!context_) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

 private:
  SharedOutput() = default;
  bool tried_ = false;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
};

ALenum AlFormat(const WavData& wav) {
  if (wav.channels == 1) return wav.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return wav.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

// ---- static entry points ----

float Audio::DistanceGain(float distance) {
  float d = Clamp(distance, kReferenceDistance, kMaxDistance);
  return kReferenceDistance / d;
}

void Audio::Report(Engine& engine, const std::string& clip, Vec3 at) {
  if (clip.empty()) return;
  Value r = Value::MakeObject();
  r.Set("sound", Value(clip));
  r.Set("at", Value(at));
  engine.reports().Emit(r);
}

void Audio::PlayClipAtPoint(Engine& engine, const std::string& clip, Vec3 position, float volume) {
  VoiceRequest r;
  r.clip = clip;
  r.position = position;
  r.positional = true;
  r.volume = Clamp01(volume);
  if (auto* sys = engine.Get<AudioSystem>()) {
    sys->Start(r);
  } else {
    Report(engine, clip, position);
  }
}

void Audio::SetListenerVolume(Engine& engine, float volume) {
  if (auto* sys = engine.Get<AudioSystem>()) sys->SetListenerVolume(volume);
}

float Audio::ListenerVolume(Engine& engine) {
  auto* sys = engine.Get<AudioSystem>();
  return sys ? sys->listenerVolume() : 1.0f;
}

float Audio::ClipLength(Engine& engine, const std::string& clip) {
  auto* sys = engine.Get<AudioSystem>();
  return sys ? sys->ClipLength(clip) : 0.0f;
}

// ---- the subsystem ----

struct AudioSystem::Impl {
  struct Clip {
    bool ok = false;
    float length = 0;  // seconds
    ALuint buffer = 0;
  };
  struct Voice {
    int id = 0;
    std::string clip;
    Vec3 position;
    ObjectRef follow;
    bool positional = true;
    bool loop = false;
    float volume = 1;
    float gain = 1;
    double end = 0;  // unscaled time at which a non-looping voice is over
    ALuint source = 0;
  };

  explicit Impl(Engine& e) : engine(e) {}

  Engine& engine;
  ALCcontext* context = nullptr;                   // the shared one, or null without a device
  std::map<std::string, Clip, std::less<>> clips;  // by file path
  std::vector<Voice> voices;
  std::vector<ALuint> idleSources;
  std::vector<Ref<AudioListener>> listeners;
  float listenerVolume = 1;
  bool silenced = false;  // the app is in the background
  int lifecycleHandler = 0;
  int nextId = 1;

  float ListenerGain() const { return silenced ? 0.0f : listenerVolume; }

  double Now() const { return engine.time().unscaledTime; }

  bool Current() const {
    if (!context) return false;
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    return true;
  }

  const Clip& Load(const std::string& name) {
    std::string path = AssetPath("sounds/" + name + ".wav");
    auto it = clips.find(path);
    if (it != clips.end()) return it->second;
    Clip clip;
    WavData wav;
    Status s = ReadWav(path, wav);
    if (!s.ok()) {
      Log(engine, "Sound \"" + name + "\" is silent: " + s.message());
    } else {
      clip.ok = true;
      clip.length = wav.Length();
      if (Current() && !wav.samples.empty()) {
        alGetError();
        alGenBuffers(1, &clip.buffer);
        alBufferData(clip.buffer, AlFormat(wav), wav.samples.data(), static_cast<ALsizei>(wav.samples.size()),
                     wav.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
          Log(engine, "Sound \"" + name + "\": the device refused its samples");
          if (clip.buffer) alDeleteBuffers(1, &clip.buffer);
          clip.buffer = 0;
        }
      }
    }
    return clips.emplace(path, clip).first->second;
  }

  AudioListener* Listener() const {
    for (const auto& l : listeners)
      if (AudioListener* a = l.Get(); a && a->isActiveAndEnabled()) return a;
    return nullptr;
  }

  Vec3 ListenerPosition() const {
    AudioListener* l = Listener();
    return l ? l->transform().position() : Vec3{};
  }

  void UpdateGain(Voice& v, Vec3 ears) {
    v.gain = v.volume * (v.positional ? Audio::DistanceGain(Distance(v.position, ears)) : 1.0f);
    if (v.source && Current()) alSourcef(v.source, AL_GAIN, v.gain);
  }

  void PlaceSource(const Voice& v) {
    if (!v.source || !Current()) return;
    ALfloat p[3] = {0, 0, 0};
    if (v.positional) ToAl(v.position, p);
    alSourcefv(v.source, AL_POSITION, p);
  }

  void PlaceListener() {
    if (!Current()) return;
    ALfloat pos[3] = {0, 0, 0};
    ALfloat orient[6] = {0, 0, -1, 0, 1, 0};
    if (AudioListener* l = Listener()) {
      Transform& t = l->transform();
      ToAl(t.position(), pos);
      ToAl(t.forward(), orient);
      ToAl(t.up(), orient + 3);
    }
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orient);
    alListenerf(AL_GAIN, ListenerGain());
  }

  ALuint AcquireSource() {
    if (!Current()) return 0;
    if (!idleSources.empty()) {
      ALuint s = idleSources.back();
      idleSources.pop_back();
      return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? s : 0;  // out of sources: timed but unheard
  }

  void Release(Voice& v) {
    if (!v.source || !Current()) return;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    idleSources.push_back(v.source);
    v.source = 0;
  }

  Voice* FindVoice(int id) {
    for (auto& v : voices)
      if (v.id == id) return &v;
    return nullptr;
  }
  bool Live(const Voice& v) const { return v.loop || Now() < v.end; }
};

AudioSystem::AudioSystem(Engine& engine, bool headless, bool openDevice)
    : impl_(std::make_unique<Impl>(engine)) {
  impl_->lifecycleHandler =
      engine.app().AddLifecycleHandler([this](bool background) { SetSilenced(background); });
  if (!openDevice) return;
  impl_->context = SharedOutput::Get().Acquire(headless);
  if (!impl_->context) Log(engine, "Audio: no output device could be opened; sounds are silent");
  impl_->PlaceListener();
}

AudioSystem::~AudioSystem() {
  if (impl_->lifecycleHandler) impl_->engine.app().RemoveLifecycleHandler(impl_->lifecycleHandler);
  if (!impl_->Current()) return;
  for (auto& v : impl_->voices)
    if (v.source) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
  if (!impl_->idleSources.empty())
    alDeleteSources(static_cast<ALsizei>(impl_->idleSources.size()), impl_->idleSources.data());
  for (auto& [path, clip] : impl_->clips)
    if (clip.buffer) alDeleteBuffers(1, &clip.buffer);
}

bool AudioSystem::hasDevice() const { return impl_->context != nullptr; }

int AudioSystem::Start(const VoiceRequest& request) {
  if (request.clip.empty()) return 0;
  Audio::Report(impl_->engine, request.clip, request.position);
  const Impl::Clip& clip = impl_->Load(request.clip);
  if (!clip.ok || clip.length <= 0) return 0;
  Impl::Voice v;
  v.id = impl_->nextId++;
  v.clip = request.clip;
  v.position = request.position;
  v.follow = request.positional ? request.follow : ObjectRef();
  v.positional = request.positional;
  v.loop = request.loop;
  v.volume = Clamp01(request.volume);
  v.end = impl_->Now() + clip.length;
  if (clip.buffer) v.source = impl_->AcquireSource();
  impl_->UpdateGain(v, impl_->ListenerPosition());
  if (v.source) {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip.buffer));
    alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourcei(v.source, AL_SOURCE_RELATIVE, v.positional ? AL_FALSE : AL_TRUE);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);  // distance gain is ours (UpdateGain)
    impl_->PlaceSource(v);
    alSourcePlay(v.source);
  }
  impl_->voices.push_back(std::move(v));
  return impl_->voices.back().id;
}

void AudioSystem::Stop(int voice) {
  auto& voices = impl_->voices;
  for (size_t i = 0; i < voices.size(); ++i)
    if (voices[i].id == voice) {
      impl_->Release(voices[i]);
      voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

bool AudioSystem::IsPlaying(int voice) const {
  for (const auto& v : impl_->voices)
    if (v.id == voice) return impl_->Live(v);
  return false;
}

void AudioSystem::SetVolume(int voice, float volume) {
  if (Impl::Voice* v = impl_->FindVoice(voice)) {
    v->volume = Clamp01(volume);
    impl_->UpdateGain(*v, impl_->ListenerPosition());
  }
}

std::vector<VoiceInfo> AudioSystem::Voices() const {
  std::vector<VoiceInfo> out;
  for (const auto& v : impl_->voices)
    if (impl_->Live(v)) out.push_back({v.id, v.clip, v.position, v.positional, v.loop, v.volume, v.gain});
  return out;
}

float AudioSystem::ClipLength(const std::string& clip) {
  if (clip.empty()) return 0;
  return impl_->Load(clip).length;
}

void AudioSystem::SetListenerVolume(float volume) {
  impl_->listenerVolume = Clamp01(volume);
  if (impl_->Current()) alListenerf(AL_GAIN, impl_->ListenerGain());
}

void AudioSystem::SetSilenced(bool silenced) {
  if (impl_->silenced == silenced) return;
  impl_->silenced = silenced;
  if (!impl_->Current()) return;
  alListenerf(AL_GAIN, impl_->ListenerGain());
  for (const auto& v : impl_->voices) {
    if (!v.source) continue;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (silenced && state == AL_PLAYING) alSourcePause(v.source);
    if (!silenced && state == AL_PAUSED) alSourcePlay(v.source);
  }
}

bool AudioSystem::silenced() const { return impl_->silenced; }

float AudioSystem::listenerVolume() const { return impl_->listenerVolume; }

void AudioSystem::Add(AudioListener& listener) {
  Ref<AudioListener> r(&listener);
  if (std::find(impl_->listeners.begin(), impl_->listeners.end(), r) == impl_->listeners.end())
    impl_->listeners.push_back(r);
}

void AudioSystem::Remove(AudioListener& listener) {
  Ref<AudioListener> r(&listener);
  std::erase(impl_->listeners, r);
}

void AudioSystem::AfterUpdate(Engine&, float) {
  std::erase_if(impl_->listeners, [](const Ref<AudioListener>& l) { return !l; });
  auto& voices = impl_->voices;
  for (size_t i = 0; i < voices.size();) {
    if (!impl_->Live(voices[i])) {
      impl_->Release(voices[i]);
      voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  impl_->PlaceListener();
  const Vec3 ears = impl_->ListenerPosition();
  for (auto& v : voices) {
    if (GameObject* o = v.follow.Get()) v.position = o->transform().position();
    impl_->UpdateGain(v, ears);
    impl_->PlaceSource(v);
  }
}

}  // namespace platform
