#pragma once
// Animator: a state machine over named parameters that plays the clips of
// an Animation (the one on the same object unless another is named), and
// the look-at pass that turns a head towards a point.
//
// The first state is entered when the component is first enabled. A state
// without a clip only names a phase. Transition condition modes: "greater",
// "less", "equals", "notEquals" (float and int parameters against
// threshold), "if" / "ifNot" (bool parameters; "if" also holds for a set
// trigger), "trigger" (a set trigger). A transition with an exit time waits
// until the state has played that many lengths of its clip (seconds for a
// state without a clip); without one it may fire at once.
//
// Each frame in the animation phase the animator takes at most one
// transition: the "any" transitions first, then those of the current state,
// each in declared order; the first whose conditions all hold (and whose
// exit time has come) fires. Firing resets the triggers its conditions name,
// so one SetTrigger causes one transition. Unconsumed triggers stay set
// until used or reset. Entering a state (the current one included, from
// "any") restarts its clip from the start.
//
// Look-at pass (after the animation phase): the weights start at 0 each
// pass, OnAnimatorIK(0) is called on the enabled components of this object,
// and if they left a weight above 0 the `lookAtHead` transform turns towards
// the look-at position by weight x head weight. The turn is measured from
// the head's pose before the pass and limited to 180 degrees at clamp 0,
// narrowing linearly to 90 degrees at clamp 1. A head that no clip poses
// returns to its own rotation in the next pass, so nothing sticks once the
// callbacks stop setting a weight.
//
// Names that are not declared are logged once and ignored.

#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_type_text.h"
#include "platform/core/handle.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

class Animation;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorState {
  std::string name;
  std::string clip;  // empty: no clip
  float speed = 1;
  std::string speedParameter;  // empty: none
};

enum class ConditionMode { Greater, Less, Equals, NotEquals, If, IfNot, Trigger };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // a state name or "any"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;  // < 0: none
};

template <>
struct FieldCodec<AnimatorParameter> {
  static Status Read(const Value& v, AnimatorParameter& out, const LoadContext*);
  static Value Write(const AnimatorParameter& p);
};
template <>
struct FieldTypeText<AnimatorParameter> {
  static std::string Get(const TypeRegistry&) { return "parameter"; }
};
template <>
struct FieldCodec<AnimatorState> {
  static Status Read(const Value& v, AnimatorState& out, const LoadContext*);
  static Value Write(const AnimatorState& s);
};
template <>
struct FieldTypeText<AnimatorState> {
  static std::string Get(const TypeRegistry&) { return "state"; }
};
template <>
struct FieldCodec<AnimatorTransition> {
  static Status Read(const Value& v, AnimatorTransition& out, const LoadContext*);
  static Value Write(const AnimatorTransition& t);
};
template <>
struct FieldTypeText<AnimatorTransition> {
  static std::string Get(const TypeRegistry&) { return "transition"; }
};

class Animator : public Component {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  Ref<Animation> animation;
  ObjectRef lookAtHead;

  // ---- parameters ----
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  /// True while the trigger is set and not yet consumed.
  bool GetTrigger(const std::string& name) const;

  // ---- states ----
  /// Name of the current state; empty before the first state is entered.
  const std::string& currentState() const { return current_ < 0 ? kNone : states[current_].name; }
  bool IsInState(const std::string& name) const { return currentState() == name; }
  /// Enters state `name` now (its clip restarts). Unknown names are logged once.
  void Play(const std::string& stateName);
  /// Time in the current state, in lengths of its clip (seconds without a clip).
  float normalizedTime() const { return normalizedTime_; }

  // ---- look-at (from OnAnimatorIK) ----
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  void SetLookAtPosition(Vec3 position);
  float lookAtWeight() const { return lookWeight_; }
  Vec3 lookAtPosition() const { return lookPosition_; }

  /// The animation phase: takes at most one transition. Called by the animation subsystem.
  void Evaluate(float dt);
  /// The look-at pass. Called by the animation subsystem.
  void RunLookAt();
  /// Every parameter's current value, by name (for dumps).
  Value DumpValues() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static const std::string kNone;
  int FindParameter(const std::string& name) const;
  int FindState(const std::string& name) const;
  int Parameter(const std::string& name, AnimatorParameterType type, const char* setter) const;
  bool Holds(const AnimatorTransition& t) const;
  void Enter(int state);
  float StateClipLength(int state) const;
  float StateSpeed(int state) const;
  void ResetValues() const;
  void LogOnce(const std::string& key, const std::string& message) const;

  mutable std::vector<float> values_;  // parallel to parameters
  int current_ = -1;
  float normalizedTime_ = 0;

  float lookWeight_ = 0, lookBody_ = 0, lookHead_ = 0, lookEyes_ = 0, lookClamp_ = 0;
  Vec3 lookPosition_{};
  // Scratch for RunLookAt's receivers, kept for its capacity.
  std::vector<Ref<Component>> lookReceivers_;
  ObjectRef turnedHead_;  // the head this pass turned, and its rotations
  Quat headBefore_{};
  Quat headAfter_{};

  mutable std::set<std::string> logged_;
};

}  // namespace platform
