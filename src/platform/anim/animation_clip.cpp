/*
 * Turns clip records from scene data into AnimationClip values, writes them back, and samples a
 * keyed track at a given time. Reading works from the outside in: the clip reader hands each track
 * to ReadTrack, which hands each key's value to ReadKeyValue, and the first error travels back up
 * with the clip, track and key put in front of it. The readers establish what sampling relies on,
 * namely keys in ascending time and one width for the whole track.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Puts the place in front of a message. Nested calls build a path such as: clip "OpenA": track
// "active" key 1: negative time.
Status Fail(const std::string& where, const std::string& what) { return Status::Error(where + ": " + what); }

// Reads one key value: a number, a bool or an array of 1..4 numbers.
Status ReadKeyValue(const Value& v, AnimationKey& key, int& width, bool& isBool) {
  isBool = false;
  if (v.IsBool()) {
    // A bool is stored as 0 or 1 and also reported through isBool, because the float alone could
    // not tell ReadTrack that the track has to hold its keys instead of blending them.
    key.values[0] = v.AsBool() ? 1.0f : 0.0f;
    width = 1;
    isBool = true;
    return Status::Ok();
  }
  if (v.IsNumber()) {
    width = 1;
    return ReadFiniteFloat(v, key.values[0]);
  }
  // An array of one number gives width 1, the same as a bare number, so both spellings can be
  // mixed within one track.
  if (v.IsArray() && v.Size() >= 1 && v.Size() <= 4) {
    for (size_t i = 0; i < v.Size(); ++i) {
      const Value& e = v.AsArray()[i];
      if (!e.IsNumber()) return codec::Expected("a number in the key value", e);
      if (Status s = ReadFiniteFloat(e, key.values[i]); !s.ok()) return s;
    }
    width = static_cast<int>(v.Size());
    return Status::Ok();
  }
  return codec::Expected("a number, a boolean or an array of 1 to 4 numbers", v);
}

// Fills the track in place and can leave it half filled on an error; the caller passes a local one
// and drops it when the status is not ok.
Status ReadTrack(const Value& v, AnimationTrack& out) {
  if (!v.IsObject()) return codec::Expected("a track object", v);
  for (const auto& [key, val] : v.AsObject())
    if (key != "path" && key != "property" && key != "keys")
      return Status::Error("unknown track key \"" + key + "\"");
  if (const Value* p = v.Find("path")) {
    if (!p->IsString()) return Fail("path", codec::Expected("a text", *p).message());
    out.path = p->AsString();
  }
  const Value* prop = v.Find("property");
  if (!prop || !prop->IsString() || prop->AsString().empty())
    return Status::Error("a track needs a \"property\" text");
  out.property = prop->AsString();
  const Value* keys = v.Find("keys");
  if (!keys || !keys->IsArray() || keys->Size() == 0)
    return Status::Error("track \"" + out.property + "\" needs a non-empty \"keys\" array");
  out.keys.clear();
  out.width = 0;
  bool anyBool = false;
  for (size_t i = 0; i < keys->Size(); ++i) {
    const Value& k = keys->AsArray()[i];
    std::string where = "track \"" + out.property + "\" key " + std::to_string(i);
    if (!k.IsArray() || k.Size() != 2 || !k.AsArray()[0].IsNumber())
      return Fail(where, codec::Expected("a [time, value] pair", k).message());
    AnimationKey key;
    if (Status s = ReadFiniteFloat(k.AsArray()[0], key.time); !s.ok())
      return Fail(where, "time: " + s.message());
    if (key.time < 0) return Fail(where, "negative time");
    // Equal times are accepted and make a jump: with keys 5 and 9 both at 1 s, Sample moves
    // towards 5 before that time and returns 9 from it on.
    if (!out.keys.empty() && key.time < out.keys.back().time)
      return Fail(where, "keys must be in ascending time");
    int width = 0;
    bool isBool = false;
    Status s = ReadKeyValue(k.AsArray()[1], key, width, isBool);
    if (!s.ok()) return Fail(where, s.message());
    // Width 0 means that no key has been read yet, so the first key sets the width and later ones
    // must match it. Sample reads that many values from whichever key it lands on.
    if (out.width != 0 && width != out.width)
      return Fail(where,
                  "holds " + std::to_string(width) + " value(s), the first key " + std::to_string(out.width));
    out.width = width;
    anyBool = anyBool || isBool;
    out.keys.push_back(key);
  }
  // A single bool key makes the whole track stepped, and so does the property "active" when its
  // keys are written as 0 and 1.
  out.stepped = anyBool || out.property == "active";
  return Status::Ok();
}

Status ReadEvent(const Value& v, AnimationEvent& out) {
  if (!v.IsObject()) return codec::Expected("an event object", v);
  for (const auto& [key, val] : v.AsObject())
    if (key != "time" && key != "method" && key != "arg")
      return Status::Error("unknown event key \"" + key + "\"");
  const Value* t = v.Find("time");
  if (!t || !t->IsNumber() || t->AsNumber() < 0)
    return Status::Error("an event needs a \"time\" of 0 or more seconds");
  const Value* m = v.Find("method");
  if (!m || !m->IsString() || m->AsString().empty()) return Status::Error("an event needs a \"method\" name");
  if (Status s = ReadFiniteFloat(*t, out.time); !s.ok())
    return Status::Error("event \"time\": " + s.message());
  out.method = m->AsString();
  // Stays unset when the key is absent, which keeps "no argument" distinct from an argument of 0;
  // Write leaves the key out again in that case.
  if (const Value* a = v.Find("arg")) out.arg = *a;
  return Status::Ok();
}

// Single values of a stepped track go out as bools, so reading them back makes the track stepped
// again without a flag of its own in the data.
Value WriteKeyValue(const AnimationTrack& t, const AnimationKey& k) {
  if (t.width == 1) {
    if (t.stepped) return Value(k.values[0] >= 0.5f);
    return Value(k.values[0]);
  }
  Value a = Value::MakeArray();
  for (int i = 0; i < t.width; ++i) a.Push(Value(k.values[i]));
  return a;
}

}  // namespace

// The caller provides room for `width` floats. A track without keys writes nothing, so whatever
// the caller put there stands.
void AnimationTrack::Sample(float time, float* out) const {
  if (keys.empty()) return;
  // Keys are few per track; a linear scan beats bookkeeping here.
  size_t next = 0;
  while (next < keys.size() && keys[next].time <= time) ++next;
  // `next` is the first key later than `time`, which makes next - 1 the key in force. Before the
  // first key, from the last key on, and in stepped tracks there is nothing to blend, so one key
  // is copied.
  if (next == 0 || next == keys.size() || stepped) {
    const AnimationKey& k = keys[next == 0 ? 0 : next - 1];
    for (int i = 0; i < width; ++i) out[i] = k.values[i];
    return;
  }
  const AnimationKey& a = keys[next - 1];
  const AnimationKey& b = keys[next];
  float span = b.time - a.time;
  // With keys 10 at 1 s and 20 at 3 s, a time of 1.5 gives f = 0.5 / 2 = 0.25 and a value of 12.5.
  float f = span > 0 ? (time - a.time) / span : 1.0f;
  for (int i = 0; i < width; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
}

// An explicit length wins even when keys or events lie beyond it. Otherwise the last key of each
// track is enough, as keys ascend, while events are all looked at: last keys at 0.5 and 1 with an
// event at 1.5 give 1.5.
float AnimationClip::Length() const {
  if (length >= 0) return length;
  float end = 0;
  for (const auto& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

Status FieldCodec<AnimationClip>::Read(const Value& v, AnimationClip& out, const LoadContext*) {
  if (!v.IsObject()) return codec::Expected("a clip object", v);
  AnimationClip clip;
  for (const auto& [key, val] : v.AsObject())
    if (key != "name" && key != "wrap" && key != "speed" && key != "length" && key != "tracks" &&
        key != "events")
      return Status::Error("unknown clip key \"" + key + "\"");
  const Value* name = v.Find("name");
  if (!name || !name->IsString() || name->AsString().empty())
    return Status::Error("a clip needs a \"name\" text");
  clip.name = name->AsString();
  std::string where = "clip \"" + clip.name + "\"";
  if (const Value* w = v.Find("wrap")) {
    if (w->IsString() && w->AsString() == "once") {
      clip.wrap = WrapMode::Once;
    } else if (w->IsString() && w->AsString() == "loop") {
      clip.wrap = WrapMode::Loop;
    } else {
      return Fail(where, "\"wrap\" must be \"once\" or \"loop\"");
    }
  }
  if (const Value* s = v.Find("speed")) {
    if (!s->IsNumber()) return Fail(where, codec::Expected("a number for \"speed\"", *s).message());
    if (Status st = ReadFiniteFloat(*s, clip.speed); !st.ok())
      return Fail(where, "\"speed\": " + st.message());
  }
  if (const Value* l = v.Find("length")) {
    if (!l->IsNumber() || l->AsNumber() < 0) return Fail(where, "\"length\" must be 0 or more seconds");
    if (Status st = ReadFiniteFloat(*l, clip.length); !st.ok())
      return Fail(where, "\"length\": " + st.message());
  }
  if (const Value* tracks = v.Find("tracks")) {
    if (!tracks->IsArray()) return Fail(where, codec::Expected("an array of tracks", *tracks).message());
    for (const Value& t : tracks->AsArray()) {
      AnimationTrack track;
      Status s = ReadTrack(t, track);
      if (!s.ok()) return Fail(where, s.message());
      clip.tracks.push_back(std::move(track));
    }
  }
  if (const Value* events = v.Find("events")) {
    if (!events->IsArray()) return Fail(where, codec::Expected("an array of events", *events).message());
    for (const Value& e : events->AsArray()) {
      AnimationEvent ev;
      Status s = ReadEvent(e, ev);
      if (!s.ok()) return Fail(where, s.message());
      clip.events.push_back(std::move(ev));
    }
    // The sort is stable so that events with the same time keep the order in which the scene lists
    // them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // The clip is built in a local and moved out only here, so a failed read leaves the caller's
  // clip unchanged.
  out = std::move(clip);
  return Status::Ok();
}

Value FieldCodec<AnimationClip>::Write(const AnimationClip& clip) {
  Value v = Value::MakeObject();
  v.Set("name", Value(clip.name));
  v.Set("wrap", Value(clip.wrap == WrapMode::Loop ? "loop" : "once"));
  v.Set("speed", Value(clip.speed));
  // Writes the resolved length, so a clip whose length was derived from its keys and events is
  // read back with an explicit one.
  v.Set("length", Value(clip.Length()));
  Value tracks = Value::MakeArray();
  for (const auto& t : clip.tracks) {
    Value tv = Value::MakeObject();
    if (!t.path.empty()) tv.Set("path", Value(t.path));
    tv.Set("property", Value(t.property));
    Value keys = Value::MakeArray();
    for (const auto& k : t.keys) {
      Value pair = Value::MakeArray();
      pair.Push(Value(k.time));
      pair.Push(WriteKeyValue(t, k));
      keys.Push(std::move(pair));
    }
    tv.Set("keys", std::move(keys));
    tracks.Push(std::move(tv));
  }
  v.Set("tracks", std::move(tracks));
  Value events = Value::MakeArray();
  for (const auto& e : clip.events) {
    Value ev = Value::MakeObject();
    ev.Set("time", Value(e.time));
    ev.Set("method", Value(e.method));
    if (e.arg) ev.Set("arg", *e.arg);
    events.Push(std::move(ev));
  }
  v.Set("events", std::move(events));
  return v;
}

}  // namespace platform
