/*
 * Plays one clip at a time on an object and its children. Play picks a clip and resets its state;
 * each frame Advance moves the time, collects the events passed, writes the pose through Sample
 * and Apply, and only then fires the events. Per-clip state lies in states_, parallel to clips, so
 * EnsureStates must run before it is indexed. Tracks are tied to objects and fields on first use
 * by Resolve, and a track that fails is skipped until its clip is started again.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/anim/anim_system.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace platform {

// The casts pick one overload each, as the bare name of Play or Stop would be ambiguous. Both
// forms share a name and differ in their argument count.
CREAK_COMPONENT(Animation) {
  component.Field("clips", &Animation::clips)
      .Note("the clips by name, in the form animation_clip.h gives")
      .Field("playAutomatically", &Animation::playAutomatically)
      .Note("plays the first clip whenever the component is enabled")
      .Getter("playing", [](const Animation& a) { return a.playingClip(); })
      .Note("name of the playing clip; empty when none")
      .Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
      .Note("stops the others and starts the clip; one already playing goes on")
      .Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
      .Note("the first clip")
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
      .Note("every clip")
      .Method("Stop", static_cast<void (Animation::*)(const std::string&)>(&Animation::Stop))
      .Note("that clip, if it plays");
}

namespace {

// playingClip returns a reference, so the "none" case needs a string that outlives the call.
const std::string kEmpty;

// ".x" / ".r" / ".2" -> element index; -1 when the text is not a selector.
int ParseElement(const std::string& s) {
  if (s == "x" || s == "r") return 0;
  if (s == "y" || s == "g") return 1;
  if (s == "z" || s == "b") return 2;
  if (s == "w" || s == "a") return 3;
  // Any digit is accepted here; Resolve checks the index against the number of elements the
  // property has.
  if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') return s[0] - '0';
  return -1;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    // At the last piece pos is npos, and substr cuts the oversized count down to the rest of the
    // text. An empty text thus gives one empty piece, so the result always has a first element.
    out.push_back(s.substr(start, pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return out;
}

GameObject* FindByPath(GameObject& root, const std::string& path) {
  if (path.empty()) return &root;
  GameObject* at = &root;
  // Each name is looked for among direct children only, and the first match is followed without
  // going back. For "Body/Arm", an Arm under a second child named Body is not found.
  for (const std::string& name : Split(path, '/')) {
    GameObject* next = nullptr;
    for (Transform* child : at->transform().children())
      if (child->gameObject().name() == name) {
        next = &child->gameObject();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

const TypeInfo* InfoOf(const Component& c) {
  // A component that carries no type info of its own is looked up by its run-time class.
  if (c.typeInfo()) return c.typeInfo();
  return TypeRegistry::Global().Find(std::type_index(typeid(c)));
}

void SetElement(Vec3& v, int element, float value) {
  if (element == 0) v.x = value;
  if (element == 1) v.y = value;
  if (element == 2) v.z = value;
}

}  // namespace

// ---- queries ----

void Animation::EnsureStates() const {
  // Only the counts are compared, so code that replaces a clip in place must reset its state
  // itself, as AddClip does. Added entries take the clip's own speed; existing ones keep their
  // time and any speed set at run time.
  if (states_.size() == clips.size()) return;
  size_t old = states_.size();
  states_.resize(clips.size());
  for (size_t i = old; i < clips.size(); ++i) states_[i].speed = clips[i].speed;
}

// With duplicate names the first clip wins, and the later ones cannot be reached by name.
int Animation::Find(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animation::IsPlaying(const std::string& name) const {
  // current_ indexes clips without a range check, so it must be -1 or a valid index whenever clips
  // changes.
  return current_ >= 0 && clips[current_].name == name;
}

const std::string& Animation::playingClip() const { return current_ >= 0 ? clips[current_].name : kEmpty; }

// The pointer leads into the clips vector, so adding a clip may invalidate it. Null when the name
// is unknown.
const AnimationClip* Animation::GetClip(const std::string& name) const {
  int i = Find(name);
  return i >= 0 ? &clips[i] : nullptr;
}

float Animation::GetClipLength(const std::string& name) const {
  const AnimationClip* c = GetClip(name);
  return c ? c->Length() : 0.0f;
}

// Changes the run-time speed only, not the clip's own value, and lasts until AddClip replaces the
// clip. An unknown name is ignored.
void Animation::SetClipSpeed(const std::string& name, float speed) {
  EnsureStates();
  int i = Find(name);
  if (i >= 0) states_[i].speed = speed;
}

float Animation::GetClipSpeed(const std::string& name) const {
  EnsureStates();
  int i = Find(name);
  return i >= 0 ? states_[i].speed : 0.0f;
}

// Stopping does not clear the time, so a stopped clip reports where it stopped until it is started
// again.
float Animation::GetClipTime(const std::string& name) const {
  EnsureStates();
  int i = Find(name);
  return i >= 0 ? states_[i].time : 0.0f;
}

void Animation::AddClip(AnimationClip clip) {
  EnsureStates();
  int i = Find(clip.name);
  if (i >= 0) {
    // The old bindings belong to the old tracks, and with an equal track count they would be taken
    // for valid ones. Replacing in place keeps the other clips' indexes, and current_ with them,
    // correct.
    states_[i] = ClipState{};
    states_[i].speed = clip.speed;
    if (current_ == i) current_ = -1;
    clips[i] = std::move(clip);
    return;
  }
  clips.push_back(std::move(clip));
  EnsureStates();
}

// ---- control ----

bool Animation::Play(const std::string& name) {
  EnsureStates();
  int i = Find(name);
  if (i < 0) {
    LogOnce("clip:" + name, "Animation on \"" + gameObject().name() + "\": no clip named \"" + name + "\"");
    return false;
  }
  // Calling this every frame is harmless: the clip goes on from its present time. A Once clip that
  // has ended has cleared current_, so it starts again from 0.
  if (current_ == i) return true;
  StartClip(i);
  return true;
}

bool Animation::Play() {
  if (clips.empty()) return false;
  return Play(clips.front().name);
}

void Animation::Stop() { current_ = -1; }

void Animation::Stop(const std::string& name) {
  if (IsPlaying(name)) current_ = -1;
}

void Animation::StartClip(int index) {
  // The caller must have run EnsureStates. Setting current_ at the end is all it takes to stop the
  // previous clip, whose time and bindings stay in its own state.
  ClipState& st = states_[index];
  st.time = 0;
  // Makes the first step include its starting point, so that events at time 0 fire.
  st.fresh = true;
  if (st.bindings.size() != clips[index].tracks.size())
    st.bindings.assign(clips[index].tracks.size(), Binding{});
  for (Binding& b : st.bindings)
    if (b.failed) b = Binding{};  // retry content that may have appeared since
  current_ = index;
}

void Animation::OnEnable() {
  // Without the subsystem the clip can be started but is not advanced by it.
  if (auto* sys = engine().Get<AnimationSystem>()) sys->Add(*this);
  if (playAutomatically) Play();
}

void Animation::OnDisable() {
  if (auto* sys = engine().Get<AnimationSystem>()) sys->Remove(*this);
  // Because the clip is stopped here, automatic play after the next enable starts from 0 instead
  // of resuming.
  Stop();
}

// ---- the frame ----

void Animation::Advance(float dt) {
  if (current_ < 0) return;
  EnsureStates();
  const int index = current_;
  ClipState& st = states_[index];
  const AnimationClip& clip = clips[index];
  const float length = clip.Length();
  // Negative speed or time counts as 0: the clip then holds its time and collects no events, but
  // its pose is still written.
  const float step = std::max(0.0f, st.speed) * std::max(0.0f, dt);
  due_.clear();
  bool ended = false;
  if (step > 0) {
    float from = st.time;
    float to = from + step;
    bool passStart = st.fresh;
    st.fresh = false;
    // A clip without length must not reach the loop below, which would subtract 0 for ever. A
    // looping one of that kind stays at its only pose and keeps playing.
    if (clip.wrap == WrapMode::Once || length <= 0) {
      if (to >= length) {
        to = length;
        ended = clip.wrap == WrapMode::Once;
      }
      CollectEvents(clip, from, to, passStart);
    } else {
      // With length 1, time 0.9 and step 0.3, `to` is 1.2: events in (0.9, 1] are collected, `to`
      // becomes 0.2, and the call after the loop takes [0, 0.2]. A step longer than the clip goes
      // round several times and collects its events each time.
      while (to >= length) {
        CollectEvents(clip, from, length, passStart);
        to -= length;
        from = 0;
        passStart = true;
      }
      CollectEvents(clip, from, to, passStart);
    }
    st.time = to;
  }
  // Comes before the end check, so a Once clip leaves its final pose behind, and before the
  // events, so receivers see this frame's pose.
  Sample(index, st.time);
  // Sampling may have deactivated this object (an "active" track), which stops the clip.
  if (ended && current_ == index) current_ = -1;
  if (due_.empty()) return;
  // Events fire from a local list, because a receiver may call back into this component and due_
  // must be free for that. An ended clip has already cleared current_, so a receiver that plays it
  // again really restarts it.
  std::vector<AnimationEvent> fire;
  fire.swap(due_);
  for (const AnimationEvent& e : fire) FireEvent(e);
  fire.clear();
  if (due_.empty()) due_.swap(fire);  // keep the scratch capacity
}

void Animation::CollectEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  // Relies on events sorted by time. The range excludes `from` unless includeFrom is set, so
  // adjoining steps do not repeat an event: with one at 0.5, the step 0 to 0.5 takes it and the
  // step 0.5 to 1 does not.
  for (const AnimationEvent& e : clip.events) {
    if (e.time > to) break;
    if (e.time > from || (includeFrom && e.time >= from)) due_.push_back(e);
  }
}

void Animation::FireEvent(const AnimationEvent& e) {
  const int arity = e.arg ? 1 : 0;
  std::vector<Value> args;
  if (e.arg) args.push_back(*e.arg);
  // Searches from this object upwards and stops at the first one with a matching method. All
  // matching components there are called, and its parents get nothing, even if a call fails.
  for (Transform* t = &transform(); t; t = t->parent()) {
    // Gathered before any call, since a receiver may add or remove components on the object being
    // walked.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : t->gameObject().components()) {
      // The argument count is part of the match: an event without an argument finds only methods
      // that take none.
      const TypeInfo* info = InfoOf(*c);
      if (info && info->FindMethod(e.method, arity)) receivers.emplace_back(c.get());
    }
    if (receivers.empty()) continue;
    for (const Ref<Component>& r : receivers) {
      if (!r) continue;  // removed by an earlier receiver
      Status s = InvokeMethod(*r, e.method, args);
      if (!s.ok())
        LogOnce("call:" + e.method,
                "Animation on \"" + gameObject().name() + "\": event " + e.method + ": " + s.message());
    }
    return;
  }
  LogOnce("event:" + e.method,
          "Animation on \"" + gameObject().name() + "\": no receiver for event \"" + e.method + "\"");
}

void Animation::Sample(int index, float time) {
  const AnimationClip& clip = clips[index];
  ClipState& st = states_[index];
  if (st.bindings.size() != clip.tracks.size()) st.bindings.assign(clip.tracks.size(), Binding{});
  float values[4];
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    Binding& b = st.bindings[i];
    if (b.failed) continue;
    // A target destroyed since the last frame is looked up again by its path, so a new child of
    // the same name takes over. If there is none, the track is marked failed and not searched for
    // every frame.
    if (!b.resolved || !b.object || (b.kind == Binding::Kind::Field && !b.component)) {
      if (!Resolve(track, b)) {
        b.failed = true;
        continue;
      }
    }
    track.Sample(time, values);
    // Applying a track can run other code. If that starts another clip, the remaining tracks are
    // dropped so they don't overwrite its pose; if it only stops this clip, they are still
    // applied.
    Apply(track, b, values);
    // An "active" or field track may have changed what this component plays.
    if (current_ != index && current_ >= 0) return;
  }
}

bool Animation::Resolve(const AnimationTrack& track, Binding& b) {
  const std::string where = "Animation on \"" + gameObject().name() + "\": track \"" +
                            (track.path.empty() ? "" : track.path + ":") + track.property + "\"";
  b = Binding{};
  GameObject* target = FindByPath(gameObject(), track.path);
  if (!target) {
    // The key is the same for every failure of this track, so one that fails at each start is
    // logged once.
    LogOnce("track:" + track.path + ":" + track.property, where + ": no child at \"" + track.path + "\"");
    return false;
  }
  std::vector<std::string> parts = Split(track.property, '.');
  auto fail = [&](const std::string& why) {
    LogOnce("track:" + track.path + ":" + track.property, where + ": " + why);
    return false;
  };
  size_t selectorAt = 1;
  // The number of values a key must hold: 3 for a transform vector, 1 for a single value, the
  // length for an array field.
  int available = 3;
  if (parts[0] == "localPosition") {
    b.kind = Binding::Kind::Position;
  } else if (parts[0] == "localRotation") {
    b.kind = Binding::Kind::Rotation;
  } else if (parts[0] == "localScale") {
    b.kind = Binding::Kind::Scale;
  } else if (parts[0] == "active") {
    b.kind = Binding::Kind::Active;
    available = 1;
  } else {
    if (parts.size() < 2) return fail("unknown property (expected a transform property or TYPE.FIELD)");
    Component* c = target->GetComponentByTypeName(parts[0]);
    if (!c) return fail("object \"" + target->name() + "\" has no " + parts[0]);
    const TypeInfo* info = InfoOf(*c);
    const FieldInfo* field = info ? info->FindField(parts[1]) : nullptr;
    // Both accessors are required: the getter's value tells the kind of field here, and Apply
    // reads an array before changing it.
    if (!field || !field->set || !field->get) return fail(parts[0] + " has no field \"" + parts[1] + "\"");
    if (field->readOnly) return fail(parts[0] + "." + parts[1] + " is run-time state");
    Value current = field->get(*c);
    if (current.IsBool()) {
      b.valueKind = Binding::ValueKind::Bool;
      available = 1;
    } else if (current.IsInt()) {
      // Whole-number fields are told apart from other numbers because Apply rounds for them.
      b.valueKind = Binding::ValueKind::Integer;
      available = 1;
    } else if (current.IsNumber()) {
      b.valueKind = Binding::ValueKind::Number;
      available = 1;
    } else if (current.IsArray() && current.Size() >= 1 && current.Size() <= 4) {
      for (const Value& e : current.AsArray())
        if (!e.IsNumber()) return fail(parts[0] + "." + parts[1] + " is not numeric");
      b.valueKind = Binding::ValueKind::Array;
      available = static_cast<int>(current.Size());
    } else {
      return fail(parts[0] + "." + parts[1] + " is not numeric");
    }
    b.kind = Binding::Kind::Field;
    b.component = Ref<Component>(c);
    b.field = field;
    selectorAt = 2;
  }
  // For "localPosition.y" there are 2 parts and selectorAt is 1, so "y" gives element 1 and keys
  // must hold 1 value. For TYPE.FIELD the selector would be the third part.
  if (parts.size() > selectorAt + 1) return fail("too many parts");
  if (parts.size() == selectorAt + 1) {
    if (available == 1) return fail("a single value has no elements");
    b.element = ParseElement(parts[selectorAt]);
    if (b.element < 0 || b.element >= available) return fail("no element \"" + parts[selectorAt] + "\"");
    available = 1;
  }
  // Checked once here so that Apply can take the key's width as matching the property.
  if (track.width != available)
    return fail("keys hold " + std::to_string(track.width) + " value(s), the property " +
                std::to_string(available));
  b.object = ObjectRef(target);
  b.resolved = true;
  return true;
}

void Animation::Apply(const AnimationTrack& track, Binding& b, const float* v) {
  // Sample calls this only with a resolved binding whose object, and component for a field, still
  // exist; the pointers are used unchecked.
  GameObject* obj = b.object.Get();
  Transform& t = obj->transform();
  switch (b.kind) {
    case Binding::Kind::Position:
    case Binding::Kind::Scale: {
      bool pos = b.kind == Binding::Kind::Position;
      // Reading the current vector keeps the axes a selector leaves out: element 1 with value 5
      // turns (1, 2, 3) into (1, 5, 3).
      Vec3 cur = pos ? t.localPosition() : t.localScale();
      if (b.element >= 0) {
        SetElement(cur, b.element, v[0]);
      } else {
        cur = {v[0], v[1], v[2]};
      }
      if (pos) {
        t.SetLocalPosition(cur);
      } else {
        t.SetLocalScale(cur);
      }
      return;
    }
    case Binding::Kind::Rotation: {
      Vec3 e = {v[0], v[1], v[2]};
      if (b.element >= 0) {
        e = t.localEulerAngles();
        SetElement(e, b.element, v[0]);
        t.SetLocalEulerAngles(e);
        return;
      }
      // Held keys (a pose, a still part of a clip) give the same angles
      // frame after frame: the rotation they make is already there, to the
      // bit, unless something else turned the part since.
      const Quat now = t.localRotation();
      if (b.rotationSet && std::memcmp(&b.lastEuler, &e, sizeof e) == 0 &&
          std::memcmp(&b.lastRotation, &now, sizeof now) == 0)
        return;
      t.SetLocalEulerAngles(e);
      b.rotationSet = true;
      b.lastEuler = e;
      // Read back after the write, so that the next comparison is with the stored rotation and
      // notices a turn made by other code.
      b.lastRotation = t.localRotation();
      return;
    }
    case Binding::Kind::Active: {
      bool on = v[0] >= 0.5f;
      // Skipping an unchanged state avoids a SetActive call on every frame the key holds.
      if (obj->activeSelf() != on) obj->SetActive(on);
      return;
    }
    case Binding::Kind::Field: {
      Component* c = b.component.Get();
      Value value;
      switch (b.valueKind) {
        case Binding::ValueKind::Bool:
          value = Value(v[0] >= 0.5f);
          break;
        case Binding::ValueKind::Integer:
          // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
          value = Value(static_cast<int64_t>(std::lround(v[0])));
          break;
        case Binding::ValueKind::Number:
          value = Value(v[0]);
          break;
        case Binding::ValueKind::Array: {
          // Starts from the field's present array, so elements the track does not drive keep their
          // values. Its size is checked again below, as it may have changed since Resolve.
          value = b.field->get(*c);
          Value::Array& a = value.AsArray();
          if (b.element >= 0) {
            if (b.element < static_cast<int>(a.size())) a[b.element] = Value(v[0]);
          } else {
            for (int i = 0; i < track.width && i < static_cast<int>(a.size()); ++i) a[i] = Value(v[i]);
          }
          break;
        }
      }
      Status s = b.field->set(*c, value, nullptr);
      if (!s.ok()) {
        LogOnce(
            "track:" + track.path + ":" + track.property,
            "Animation on \"" + gameObject().name() + "\": track \"" + track.property + "\": " + s.message());
        // A refused value turns the track off until the clip is next started, so the setter is not
        // tried every frame.
        b.failed = true;
      }
      return;
    }
  }
}

void Animation::LogOnce(const std::string& key, const std::string& message) {
  // insert reports true only for a new key. The prefixes in the keys, such as "clip:" and
  // "event:", keep different kinds of message with the same name apart.
  if (logged_.insert(key).second) Log(message);
}

}  // namespace platform
