#pragma once
// Animation: the clip player. Plays one named clip at a time on its own
// object and the children its tracks name; with playAutomatically it plays
// its first clip whenever the component is enabled.
//
// Playback:
//   - Play(name) stops every other clip and starts `name` from its start; a
//     clip that is already playing goes on where it is (no rewind).
//   - Clips advance in the engine's animation phase (after Update and the
//     timed sequences, before LateUpdate) by the frame's scaled time times the
//     clip's speed, so a time scale of 0 freezes them. A clip started during
//     a frame's Update advances in that same frame.
//   - A "once" clip that reaches its end is sampled at its end (its last pose
//     stays) and stops; IsPlaying() is false from then on. A "loop" clip
//     wraps around.
//   - Events fire after the frame's pose is applied, once each time the
//     playhead passes their time, in time order; an event at time 0 fires
//     when a pass starts. The playhead passes nothing while it stands still
//     (speed 0 or a time scale of 0).
//   - Event receivers: every component of the animated object that has a
//     method of that name (taking the event's arg, or none); when no
//     component there has one, the nearest ancestor object whose components
//     do (so a camera clip can call its player's FootStepPlay).
//   - Disabling the component (or deactivating its object) stops its clip.
// Faults in content (a clip, child, component or method that is not there, a
// track that does not fit its property) are logged once per component and
// skipped; nothing throws.

#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

struct FieldInfo;

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  bool playAutomatically = false;

  /// Plays clip `name` (see above). Returns false (and logs once) when the
  /// clip does not exist.
  bool Play(const std::string& name);
  /// Plays the first clip; false when there is none.
  bool Play();
  /// Stops every clip; the pose stays as last sampled.
  void Stop();
  void Stop(const std::string& name);

  bool IsPlaying() const { return current_ >= 0; }
  bool IsPlaying(const std::string& name) const;
  /// Name of the playing clip, empty when none.
  const std::string& playingClip() const;

  /// Length in seconds of clip `name` at speed 1; 0 for an unknown clip.
  float GetClipLength(const std::string& name) const;
  /// Playback rate of clip `name` (starts at the clip's `speed`). Kept
  /// across plays; negative rates play as 0. Unknown names are ignored.
  void SetClipSpeed(const std::string& name, float speed);
  float GetClipSpeed(const std::string& name) const;
  /// Playhead of clip `name` in seconds from its start (0 when unknown).
  float GetClipTime(const std::string& name) const;

  const AnimationClip* GetClip(const std::string& name) const;
  /// Adds a clip built in code, replacing a clip of the same name.
  void AddClip(AnimationClip clip);

  /// Advances the playing clip by `dt` scaled seconds, applies its pose and
  /// fires the events it passed. Called by the animation subsystem.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Where a track writes; resolved on first use and again when its target
  // is gone.
  struct Binding {
    enum class Kind { Position, Rotation, Scale, Active, Field };
    enum class ValueKind { Number, Integer, Bool, Array };
    Kind kind = Kind::Position;
    ValueKind valueKind = ValueKind::Number;
    int element = -1;  // one element of a vector or colour, -1 = all
    ObjectRef object;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    bool resolved = false;
    bool failed = false;
    // A whole-rotation track's last sample and the rotation it set: the
    // same sample on an unchanged rotation is not converted again.
    bool rotationSet = false;
    Vec3 lastEuler;
    Quat lastRotation;
  };
  struct ClipState {
    float time = 0;
    float speed = 1;
    bool fresh = false;  // a pass starts: events at time 0 are due
    std::vector<Binding> bindings;
  };

  int Find(const std::string& name) const;
  void EnsureStates() const;
  void StartClip(int index);
  void Sample(int index, float time);
  bool Resolve(const AnimationTrack& track, Binding& b);
  void Apply(const AnimationTrack& track, Binding& b, const float* values);
  void CollectEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
  void FireEvent(const AnimationEvent& e);
  void LogOnce(const std::string& key, const std::string& message);

  mutable std::vector<ClipState> states_;
  int current_ = -1;
  std::vector<AnimationEvent> due_;  // scratch: events passed this frame
  std::set<std::string> logged_;
};

}  // namespace platform
