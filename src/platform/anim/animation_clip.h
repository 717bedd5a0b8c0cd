#pragma once
// Clip data of the clip player: keyframed property tracks and events.
//
// A scene declares clips inside an `Animation` component:
//   { "name": "OpenA", "wrap": "once", "speed": 1, "length": 1.5,
//     "tracks": [
//       { "path": "Hinge", "property": "localRotation",
//         "keys": [[0, [0, 0, 0]], [1.5, [0, 90, 0]]] },
//       { "property": "Image.color.a", "keys": [[0, 0], [0.5, 1]] },
//       { "path": "Glow", "property": "active", "keys": [[0, false], [1, true]] } ],
//     "events": [ { "time": 0.4, "method": "FootStepPlay" },
//                 { "time": 1.5, "method": "ScreenFade", "arg": 0 } ] }
//
// Clip keys:
//   name     text, required; unique within its Animation
//   wrap     "once" (default: stops at its end, holding the last pose) or "loop"
//   speed    playback rate, default 1; negative rates play as 0
//   length   seconds; default: the time of the last key or event
//   tracks   see AnimationTrack
//   events   see AnimationEvent
//
// Track properties:
//   localPosition, localScale    3 numbers (metres / factors)
//   localRotation                3 Euler angles in degrees, interpolated per
//                                angle, so 0 -> 270 turns three quarters
//   active                       the object's active flag (bool or 0/1), stepped
//   TYPE.FIELD                   a registered field of a component of that
//                                type: a number, an integer (rounded), a bool
//                                (stepped) or an array of numbers (Vec2, Vec3,
//                                Color)
//   any of the above + .x .y .z .w / .r .g .b .a / .N
//                                one element of a vector or colour
// Keys are [time, value] pairs in ascending time; every key of a track holds
// the same number of values (1 to 4). Numbers are interpolated linearly;
// before the first key a track holds the first value, after the last key the
// last value.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/field_type_text.h"
#include "platform/core/status.h"
#include "platform/core/value.h"

namespace platform {

enum class WrapMode { Once, Loop };

struct AnimationKey {
  float time = 0;     // seconds from the clip start
  float values[4]{};  // the first `width` of the track are used
};

struct AnimationTrack {
  std::string path;      // child names separated by '/', empty = the animated object
  std::string property;  // see above
  int width = 0;         // values per key, 1..4
  bool stepped = false;  // hold each key until the next (bool keys, "active")
  std::vector<AnimationKey> keys;

  /// Interpolated values at `time` into out[0..width).
  void Sample(float time, float* out) const;
};

/// Calls `method` (with `arg`, when given) on the animated object's
/// components once each time the playhead passes `time`.
struct AnimationEvent {
  float time = 0;  // seconds from the clip start
  std::string method;
  std::optional<Value> arg;
};

struct AnimationClip {
  std::string name;
  WrapMode wrap = WrapMode::Once;
  float speed = 1;
  float length = -1;  // seconds; < 0 = derived from keys and events
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // kept sorted by time

  /// Seconds: `length` when given, else the last key or event time (0 when empty).
  float Length() const;
};

template <>
struct FieldCodec<AnimationClip> {
  static Status Read(const Value& v, AnimationClip& out, const LoadContext*);
  static Value Write(const AnimationClip& clip);
};
template <>
struct FieldTypeText<AnimationClip> {
  static std::string Get(const TypeRegistry&) { return "clip"; }
};

}  // namespace platform
