/*
 * Plays sounds as timed voices and mirrors them onto an audio output. The static entry points find
 * the engine's AudioSystem and hand over to it; Start then reports the sound, loads its clip and
 * adds a voice whose end time decides whether it is still playing. The output's handles are
 * optional, so a voice without a channel goes through the same bookkeeping. AfterUpdate retires
 * finished voices, then refreshes the ears, positions and gains. Voices, listeners, the clip cache
 * and the output all live in Impl.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <map>

#include "platform/app/assets.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_output_internal.h"
#include "platform/audio/wav.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reports.h"
#include "platform/core/transform.h"

namespace platform {

// ---- static entry points ----

Audio::Range Audio::ClampRange(float minDistance, float maxDistance) {
  // The minimum is settled first because the maximum is compared with it: (5, 2) becomes 5..5, and
  // a NaN maximum also falls back to the minimum.
  Range r;
  r.min = minDistance >= kLeastDistance ? minDistance : kLeastDistance;  // NaN too
  r.max = maxDistance >= r.min ? maxDistance : r.min;
  return r;
}

float Audio::DistanceGain(float distance, float minDistance, float maxDistance) {
  const Range r = ClampRange(minDistance, maxDistance);
  // Over a range of 2..10, a distance of 1 gives 2/2 = 1, 5 gives 2/5 = 0.4 and 50 gives 2/10 =
  // 0.2. The divisor is at least r.min, which is above zero.
  float d = Clamp(distance, r.min, r.max);
  return r.min / d;
}

void Audio::Report(Engine& engine, const std::string& clip, Vec3 at) {
  if (clip.empty()) return;
  Value r = Value::MakeObject();
  r.Set("sound", Value(clip));
  r.Set("at", Value(at));
  engine.reports().Emit(r);
}

void Audio::PlayClipAtPoint(Engine& engine, const std::string& clip, Vec3 position, float volume,
                            float minDistance, float maxDistance) {
  VoiceRequest r;
  r.clip = clip;
  r.position = position;
  r.positional = true;
  r.volume = Clamp01(volume);
  r.minDistance = minDistance;
  r.maxDistance = maxDistance;
  // Start reports the sound itself, so the direct report is only for engines without a system;
  // doing both would report it twice.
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
    float length = 0;                 // seconds
    AudioOutput::Handle samples = 0;  // on the output; 0 when it holds none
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
    Audio::Range range;
    double end = 0;                   // unscaled time at which a non-looping voice is over
    AudioOutput::Handle channel = 0;  // where it is heard; 0 when it is not
  };

  Impl(Engine& e, AudioBackend b) : engine(e), backend(b) {}

  Engine& engine;
  AudioBackend backend;
  std::unique_ptr<AudioOutput> output;
  std::map<std::string, Clip, std::less<>> clips;  // by file path
  std::vector<Voice> voices;
  std::vector<Ref<AudioListener>> listeners;
  float listenerVolume = 1;
  bool silenced = false;  // the app is in the background
  int lifecycleHandler = 0;
  int nextId = 1;

  // Silence is kept apart from the setting, so a volume of 0.6 becomes 0 in the background and 0.6
  // again afterwards.
  float ListenerGain() const { return silenced ? 0.0f : listenerVolume; }

  double Now() const { return engine.time().unscaledTime; }

  // Finds a clip by path or reads it once. A failed read is cached too, with ok false and length
  // 0, so it is logged once and the file is not tried again. The returned reference stays valid as
  // more clips load, because std::map does not move its elements.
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
      bool refused = false;
      clip.samples = output->LoadClip(wav, refused);
      if (refused) Log(engine, "Sound \"" + name + "\": the device refused its samples");
    }
    return clips.emplace(path, clip).first->second;
  }

  // Takes the first active listener in the order they were added; references to destroyed ones are
  // skipped.
  AudioListener* Listener() const {
    for (const auto& l : listeners)
      if (AudioListener* a = l.Get(); a && a->isActiveAndEnabled()) return a;
    return nullptr;
  }

  Vec3 ListenerPosition() const {
    AudioListener* l = Listener();
    return l ? l->transform().position() : Vec3{};
  }

  // The device fades a positional channel itself over the voice's range, so
  // it is given the volume alone; `gain` is what it makes of it.
  void UpdateGain(Voice& v, Vec3 ears) {
    v.gain = v.volume;
    if (v.positional) v.gain *= Audio::DistanceGain(Distance(v.position, ears), v.range.min, v.range.max);
    if (v.channel) output->SetGain(v.channel, v.volume);
  }

  void PlaceListener() {
    // Without a listener the ears stay at the origin facing +Z.
    Vec3 position, forward = Vec3::Forward(), up = Vec3::Up();
    if (AudioListener* l = Listener()) {
      Transform& t = l->transform();
      position = t.position();
      forward = t.forward();
      up = t.up();
    }
    output->PlaceListener(position, forward, up, ListenerGain());
  }

  // Clears the handle so that a second call does nothing.
  void Release(Voice& v) {
    if (!v.channel) return;
    output->Release(v.channel);
    v.channel = 0;
  }

  Voice* FindVoice(int id) {
    for (auto& v : voices)
      if (v.id == id) return &v;
    return nullptr;
  }
  // A clip of 1.5 s started at 10.0 is live until just before 11.5; a looping voice ignores its
  // end.
  bool Live(const Voice& v) const { return v.loop || Now() < v.end; }
};

AudioSystem::AudioSystem(Engine& engine, AudioBackend backend)
    : impl_(std::make_unique<Impl>(engine, backend)) {
  impl_->lifecycleHandler =
      engine.app().AddLifecycleHandler([this](bool background) { SetSilenced(background); });
  impl_->output = backend == AudioBackend::OpenAl ? MakeOpenAlOutput(engine) : MakeNullAudioOutput();
  // The output must exist by now, since placing the ears goes through it.
  impl_->PlaceListener();
}

AudioSystem::~AudioSystem() {
  // The handler captures this system, so it must not outlive it.
  if (impl_->lifecycleHandler) impl_->engine.app().RemoveLifecycleHandler(impl_->lifecycleHandler);
}

AudioBackend AudioSystem::backend() const { return impl_->backend; }

bool AudioSystem::hasDevice() const { return impl_->output->heard(); }

int AudioSystem::Start(const VoiceRequest& request) {
  if (request.clip.empty()) return 0;
  // Comes before the load so that a missing clip is still reported.
  Audio::Report(impl_->engine, request.clip, request.position);
  const Impl::Clip& clip = impl_->Load(request.clip);
  if (!clip.ok || clip.length <= 0) return 0;
  Impl::Voice v;
  v.id = impl_->nextId++;
  v.clip = request.clip;
  v.position = request.position;
  // AfterUpdate moves a voice whose follow is set, so a non-positional one drops it and keeps its
  // starting position.
  v.follow = request.positional ? request.follow : ObjectRef();
  v.positional = request.positional;
  v.loop = request.loop;
  v.volume = Clamp01(request.volume);
  v.range = Audio::ClampRange(request.minDistance, request.maxDistance);
  v.end = impl_->Now() + clip.length;
  impl_->UpdateGain(v, impl_->ListenerPosition());
  // Without samples or a free channel, channel stays 0; the voice is still stored and timed, and
  // its id is returned.
  if (clip.samples) {
    AudioOutput::Placement at{v.positional, v.position, v.range.min, v.range.max};
    v.channel = impl_->output->Play(clip.samples, v.loop, at, v.volume);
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
  // Asks the clock, so a voice past its end reads as stopped even before AfterUpdate removes it.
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
    if (impl_->Live(v))
      out.push_back({v.id, v.clip, v.position, v.positional, v.loop, v.volume, v.gain, v.range});
  return out;
}

float AudioSystem::ClipLength(const std::string& clip) {
  if (clip.empty()) return 0;
  return impl_->Load(clip).length;
}

void AudioSystem::SetListenerVolume(float volume) {
  impl_->listenerVolume = Clamp01(volume);
  impl_->output->SetListenerGain(impl_->ListenerGain());
}

void AudioSystem::SetSilenced(bool silenced) {
  // Repeated notices of the same state stop here, so channels are paused or resumed only on a
  // change.
  if (impl_->silenced == silenced) return;
  impl_->silenced = silenced;
  impl_->output->SetListenerGain(impl_->ListenerGain());
  for (const auto& v : impl_->voices)
    if (v.channel) impl_->output->SetPaused(v.channel, silenced);
}

bool AudioSystem::silenced() const { return impl_->silenced; }

float AudioSystem::listenerVolume() const { return impl_->listenerVolume; }

void AudioSystem::Add(AudioListener& listener) {
  Ref<AudioListener> r(&listener);
  // A listener added twice keeps its first place, which matters because the order decides which
  // one is used.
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
  // The index advances only when nothing is erased, because erasing shifts the next voice into
  // slot i.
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
    // The position is updated before the gain that depends on it. When the followed object is
    // gone, the voice carries on at its last position.
    if (GameObject* o = v.follow.Get()) v.position = o->transform().position();
    impl_->UpdateGain(v, ears);
    if (v.channel) impl_->output->Place(v.channel, v.positional, v.position);
  }
}

}  // namespace platform
