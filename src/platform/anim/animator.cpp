/*
 * Runs a state machine that chooses which clip an Animation plays, and turns a head transform
 * towards a point. Parameter values are floats in values_, in the same order as `parameters`;
 * setters write them, conditions and state speeds read them. Evaluate advances the current state's
 * time, takes at most one transition and starts the new state through Enter. RunLookAt takes back
 * its previous turn, lets the object's other components set weights and a target, then turns the
 * head. OnEnable resets the values and enters the first state. The codecs convert the scene
 * records for parameters, states and transitions.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/anim/anim_system.h"
#include "platform/anim/animation.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace platform {

// "currentState" and "values" are registered as getters, so they are worked out from the running
// state when read and are not fields a scene can set.
CREAK_COMPONENT(Animator) {
  component.Field("parameters", &Animator::parameters)
      .Note("records {name, type: float, int, bool or trigger, default?}; default 0 or false")
      .Field("states", &Animator::states)
      .Note("records {name, clip?, speed? (1), speedParameter? (a float parameter multiplying speed)}")
      .Field("transitions", &Animator::transitions)
      .Note("records {from: a state or any, to, conditions?: [{parameter, mode, threshold?}], exitTime?}")
      .Field("animation", &Animator::animation)
      .Note("empty: the Animation on the same object")
      .Field("lookAtHead", &Animator::lookAtHead)
      .Note("the transform the look-at pass turns; optional")
      .Getter("currentState", [](const Animator& a) { return a.currentState(); })
      .Getter("values", [](const Animator& a) { return a.DumpValues(); })
      .Note("every parameter's value by name")
      .Method("SetFloat", &Animator::SetFloat)
      .Method("SetInteger", &Animator::SetInteger)
      .Method("SetBool", &Animator::SetBool)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play)
      .Note("jumps to the named state");
}

const std::string Animator::kNone;

namespace {

// Pairs a scene text with an enum value held as an int, so that one Lookup and one NameOf serve
// both enums.
struct Named {
  const char* name;
  int value;
};

constexpr Named kParameterTypes[] = {{"float", static_cast<int>(AnimatorParameterType::Float)},
                                     {"int", static_cast<int>(AnimatorParameterType::Int)},
                                     {"bool", static_cast<int>(AnimatorParameterType::Bool)},
                                     {"trigger", static_cast<int>(AnimatorParameterType::Trigger)}};
// A new mode also needs a case in Holds, where a mode without one leaves `ok` false and blocks its
// transition, and a mention in the error text of ReadCondition.
constexpr Named kModes[] = {{"greater", static_cast<int>(ConditionMode::Greater)},
                            {"less", static_cast<int>(ConditionMode::Less)},
                            {"equals", static_cast<int>(ConditionMode::Equals)},
                            {"notEquals", static_cast<int>(ConditionMode::NotEquals)},
                            {"if", static_cast<int>(ConditionMode::If)},
                            {"ifNot", static_cast<int>(ConditionMode::IfNot)},
                            {"trigger", static_cast<int>(ConditionMode::Trigger)}};

// Leaves `out` alone when the name is not in the table. The match is exact, including case.
template <size_t N>
bool Lookup(const Named (&table)[N], const std::string& name, int& out) {
  for (const Named& n : table)
    if (name == n.name) {
      out = n.value;
      return true;
    }
  return false;
}

template <size_t N>
const char* NameOf(const Named (&table)[N], int value) {
  for (const Named& n : table)
    if (n.value == value) return n.name;
  return "";
}

// Rejects keys outside the allowed list, so that a misspelt key is reported instead of quietly
// leaving its default in place. Callers check first that `v` is an object.
Status CheckKeys(const Value& v, std::initializer_list<const char*> allowed, const char* what) {
  for (const auto& [key, val] : v.AsObject()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || key == a;
    if (!ok) return Status::Error(std::string("unknown ") + what + " key \"" + key + "\"");
  }
  return Status::Ok();
}

// A missing optional key leaves `out` as it was, so callers preset it with the default. An
// optional text may be empty, a required one may not.
Status ReadName(const Value& v, const char* key, std::string& out, bool required) {
  const Value* n = v.Find(key);
  if (!n) return required ? Status::Error(std::string("needs a \"") + key + "\" text") : Status::Ok();
  if (!n->IsString() || (required && n->AsString().empty()))
    return Status::Error(std::string("\"") + key + "\" must be a text");
  out = n->AsString();
  return Status::Ok();
}

Status ReadNumber(const Value& v, const char* key, float& out) {
  const Value* n = v.Find(key);
  if (!n) return Status::Ok();
  // Bools are taken as 1 and 0 because parameter values are kept as floats; this is how a bool
  // parameter can declare its default as true.
  if (n->IsBool()) {
    out = n->AsBool() ? 1.0f : 0.0f;
    return Status::Ok();
  }
  if (!n->IsNumber()) return Status::Error(std::string("\"") + key + "\" must be a number");
  if (Status s = ReadFiniteFloat(*n, out); !s.ok())
    return Status::Error(std::string("\"") + key + "\": " + s.message());
  return Status::Ok();
}

Status ReadCondition(const Value& v, AnimatorCondition& out) {
  if (!v.IsObject()) return codec::Expected("a condition object", v);
  if (Status s = CheckKeys(v, {"parameter", "mode", "threshold"}, "condition"); !s.ok()) return s;
  if (Status s = ReadName(v, "parameter", out.parameter, true); !s.ok())
    return Status::Error("condition " + s.message());
  // The preset stands when the record has no "mode": the condition then holds while the parameter
  // is not 0.
  std::string mode = "if";
  if (Status s = ReadName(v, "mode", mode, false); !s.ok()) return s;
  int m = 0;
  if (!Lookup(kModes, mode, m))
    return Status::Error("unknown condition mode \"" + mode +
                         "\" (greater, less, equals, notEquals, if, ifNot, trigger)");
  out.mode = static_cast<ConditionMode>(m);
  return ReadNumber(v, "threshold", out.threshold);
}

}  // namespace

// ---- scene codecs ----

Status FieldCodec<AnimatorParameter>::Read(const Value& v, AnimatorParameter& out, const LoadContext*) {
  if (!v.IsObject()) return codec::Expected("a parameter object", v);
  AnimatorParameter p;
  if (Status s = CheckKeys(v, {"name", "type", "default"}, "parameter"); !s.ok()) return s;
  if (Status s = ReadName(v, "name", p.name, true); !s.ok()) return Status::Error("parameter " + s.message());
  std::string type = "float";
  if (Status s = ReadName(v, "type", type, false); !s.ok()) return s;
  int t = 0;
  if (!Lookup(kParameterTypes, type, t))
    return Status::Error("parameter \"" + p.name + "\": unknown type \"" + type +
                         "\" (float, int, bool, trigger)");
  p.type = static_cast<AnimatorParameterType>(t);
  if (Status s = ReadNumber(v, "default", p.defaultValue); !s.ok())
    return Status::Error("parameter \"" + p.name + "\": " + s.message());
  // Assigned only after every check has passed, so a failed read leaves the caller's parameter
  // unchanged. The state and transition readers below do the same.
  out = std::move(p);
  return Status::Ok();
}

Value FieldCodec<AnimatorParameter>::Write(const AnimatorParameter& p) {
  Value v = Value::MakeObject();
  v.Set("name", Value(p.name));
  v.Set("type", Value(NameOf(kParameterTypes, static_cast<int>(p.type))));
  // Each type goes out in its own form: an int default held as 3.0 is written as 3, while bools
  // and triggers are written as true or false, which ReadNumber turns back into 1 or 0.
  if (p.type == AnimatorParameterType::Int) {
    v.Set("default", Value(static_cast<int>(std::lround(p.defaultValue))));
  } else if (p.type == AnimatorParameterType::Float) {
    v.Set("default", Value(p.defaultValue));
  } else {
    v.Set("default", Value(p.defaultValue != 0));
  }
  return v;
}

Status FieldCodec<AnimatorState>::Read(const Value& v, AnimatorState& out, const LoadContext*) {
  if (!v.IsObject()) return codec::Expected("a state object", v);
  AnimatorState st;
  if (Status s = CheckKeys(v, {"name", "clip", "speed", "speedParameter"}, "state"); !s.ok()) return s;
  if (Status s = ReadName(v, "name", st.name, true); !s.ok()) return Status::Error("state " + s.message());
  std::string where = "state \"" + st.name + "\": ";
  if (Status s = ReadName(v, "clip", st.clip, false); !s.ok()) return Status::Error(where + s.message());
  if (Status s = ReadNumber(v, "speed", st.speed); !s.ok()) return Status::Error(where + s.message());
  if (Status s = ReadName(v, "speedParameter", st.speedParameter, false); !s.ok())
    return Status::Error(where + s.message());
  out = std::move(st);
  return Status::Ok();
}

Value FieldCodec<AnimatorState>::Write(const AnimatorState& st) {
  Value v = Value::MakeObject();
  v.Set("name", Value(st.name));
  if (!st.clip.empty()) v.Set("clip", Value(st.clip));
  v.Set("speed", Value(st.speed));
  if (!st.speedParameter.empty()) v.Set("speedParameter", Value(st.speedParameter));
  return v;
}

Status FieldCodec<AnimatorTransition>::Read(const Value& v, AnimatorTransition& out, const LoadContext*) {
  if (!v.IsObject()) return codec::Expected("a transition object", v);
  AnimatorTransition t;
  if (Status s = CheckKeys(v, {"from", "to", "conditions", "exitTime"}, "transition"); !s.ok()) return s;
  if (Status s = ReadName(v, "from", t.from, true); !s.ok())
    return Status::Error("transition " + s.message());
  if (Status s = ReadName(v, "to", t.to, true); !s.ok()) return Status::Error("transition " + s.message());
  std::string where = "transition " + t.from + " -> " + t.to + ": ";
  if (const Value* c = v.Find("conditions")) {
    if (!c->IsArray()) return Status::Error(where + "\"conditions\" must be an array");
    for (const Value& e : c->AsArray()) {
      AnimatorCondition cond;
      if (Status s = ReadCondition(e, cond); !s.ok()) return Status::Error(where + s.message());
      t.conditions.push_back(std::move(cond));
    }
  }
  if (const Value* e = v.Find("exitTime")) {
    if (!e->IsNumber() || e->AsNumber() < 0) return Status::Error(where + "\"exitTime\" must be 0 or more");
    if (Status s = ReadFiniteFloat(*e, t.exitTime); !s.ok())
      return Status::Error(where + "\"exitTime\": " + s.message());
  }
  out = std::move(t);
  return Status::Ok();
}

Value FieldCodec<AnimatorTransition>::Write(const AnimatorTransition& t) {
  Value v = Value::MakeObject();
  v.Set("from", Value(t.from));
  v.Set("to", Value(t.to));
  Value conds = Value::MakeArray();
  for (const auto& c : t.conditions) {
    Value cv = Value::MakeObject();
    cv.Set("parameter", Value(c.parameter));
    cv.Set("mode", Value(NameOf(kModes, static_cast<int>(c.mode))));
    // Holds ignores the threshold in these three modes, so it is not written for them.
    if (c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot && c.mode != ConditionMode::Trigger)
      cv.Set("threshold", Value(c.threshold));
    conds.Push(std::move(cv));
  }
  v.Set("conditions", std::move(conds));
  // A negative exitTime means that none is set. Holds skips its time test for such a value, and
  // Read refuses negative numbers, so the key is left out here.
  if (t.exitTime >= 0) v.Set("exitTime", Value(t.exitTime));
  return v;
}

// ---- parameters ----

int Animator::FindParameter(const std::string& name) const {
  // The index returned is valid for `parameters` and, once the sizes agree, for values_ too. When
  // two parameters share a name, the first one is found.
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Gives every parameter its default again, which also drops triggers that are set. It is const
// because the getters call it when values_ does not fit the parameter list.
void Animator::ResetValues() const {
  values_.resize(parameters.size());
  for (size_t i = 0; i < parameters.size(); ++i) values_[i] = parameters[i].defaultValue;
}

// Common entry of the setters and getters: returns the parameter's index, or -1 after logging the
// reason once. The type has to match exactly, so SetFloat on an int parameter changes nothing.
// `setter` is the calling method's name; it is part of the log key, so each method used on the
// wrong type gets its own message.
int Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* setter) const {
  // Different sizes mean that the values were not built yet or that the parameter list has
  // changed. Indices would no longer line up, so all values start again from their defaults.
  if (values_.size() != parameters.size()) ResetValues();
  int i = FindParameter(name);
  if (i < 0) {
    LogOnce("param:" + name, "Animator on \"" + gameObject().name() + "\": no parameter \"" + name + "\"");
    return -1;
  }
  if (parameters[i].type != type) {
    LogOnce("type:" + name + setter, "Animator on \"" + gameObject().name() + "\": " + setter +
                                         " on parameter \"" + name + "\" of type " +
                                         NameOf(kParameterTypes, static_cast<int>(parameters[i].type)));
    return -1;
  }
  return i;
}

void Animator::SetFloat(const std::string& name, float value) {
  int i = Parameter(name, AnimatorParameterType::Float, "SetFloat");
  if (i >= 0) values_[i] = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  int i = Parameter(name, AnimatorParameterType::Int, "SetInteger");
  // Integers share the float slots, which hold whole numbers exactly up to 16777216 in magnitude.
  if (i >= 0) values_[i] = static_cast<float>(value);
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) values_[i] = value ? 1.0f : 0.0f;
}

// The trigger stays set until Evaluate takes a transition that names it, ResetTrigger clears it or
// the values are reset. Setting it twice before then counts once.
void Animator::SetTrigger(const std::string& name) {
  int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) values_[i] = 0;
}

float Animator::GetFloat(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[i] : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  // Rounds to the nearest integer instead of cutting off, so an int parameter given a default of
  // 2.6 reads as 3.
  return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}

bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[i] != 0;
}

bool Animator::GetTrigger(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Trigger, "GetTrigger");
  return i >= 0 && values_[i] != 0;
}

Value Animator::DumpValues() const {
  if (values_.size() != parameters.size()) ResetValues();
  Value v = Value::MakeObject();
  for (size_t i = 0; i < parameters.size(); ++i) {
    switch (parameters[i].type) {
      case AnimatorParameterType::Float:
        v.Set(parameters[i].name, Value(values_[i]));
        break;
      case AnimatorParameterType::Int:
        v.Set(parameters[i].name, Value(static_cast<int>(std::lround(values_[i]))));
        break;
      default:
        v.Set(parameters[i].name, Value(values_[i] != 0));
        break;
    }
  }
  return v;
}

// ---- states ----

float Animator::StateClipLength(int state) const {
  const AnimatorState& st = states[state];
  Animation* anim = animation.Get();
  // 0 tells Evaluate that there is no clip to measure time against.
  if (st.clip.empty() || !anim) return 0;
  return anim->GetClipLength(st.clip);
}

// The state's own speed times its speed parameter, when it names one: speed 1.5 with the parameter
// at 2 gives 3. An unknown parameter leaves the state's speed as it is. The slot is read without a
// type check, so an int parameter works here as well.
float Animator::StateSpeed(int state) const {
  const AnimatorState& st = states[state];
  float speed = st.speed;
  if (!st.speedParameter.empty()) {
    int p = FindParameter(st.speedParameter);
    // This method does not rebuild values_ as Parameter does, so the index has to be checked
    // against its size.
    if (p >= 0 && p < static_cast<int>(values_.size())) speed *= values_[p];
  }
  return speed;
}

// Makes `state` current and starts its clip from the beginning; the index must be valid. A state
// without a clip leaves the Animation as it is, so a clip started earlier goes on.
void Animator::Enter(int state) {
  current_ = state;
  normalizedTime_ = 0;
  const AnimatorState& st = states[state];
  Animation* anim = animation.Get();
  if (st.clip.empty() || !anim) return;
  // Animation::Play lets a clip that is already playing go on where it is. Stopping first makes a
  // state that is entered again, or that shares its clip with the previous one, start from the
  // clip's beginning.
  anim->Stop();
  // Play returns false for a clip that does not exist. Leaving here is what allows the result of
  // GetClip below to be used without a null test.
  if (!anim->Play(st.clip)) return;
  const AnimationClip* clip = anim->GetClip(st.clip);
  // The Animation keeps a clip's rate across plays, so the rate is worked out from the clip's
  // declared speed and not from the current rate, which would multiply up with each entry. A clip
  // speed of 2 in a state of speed 0.5 plays at 1.
  anim->SetClipSpeed(st.clip, clip->speed * StateSpeed(state));
}

// Enters the state whatever the transitions say and leaves set triggers alone. Naming the current
// state restarts it.
void Animator::Play(const std::string& stateName) {
  int s = FindState(stateName);
  if (s < 0) {
    LogOnce("state:" + stateName,
            "Animator on \"" + gameObject().name() + "\": no state \"" + stateName + "\"");
    return;
  }
  Enter(s);
}

// True when the exit time, if set, has been reached and every condition holds; a transition with
// neither holds at once. It indexes values_ directly and so relies on Evaluate having brought its
// size up to date.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.exitTime >= 0 && normalizedTime_ < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    int p = FindParameter(c.parameter);
    // A condition on an unknown parameter can't be met, so it blocks the whole transition.
    if (p < 0) return false;
    float v = values_[p];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case ConditionMode::NotEquals:
        ok = v != c.threshold;
        break;
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Trigger:
        // This mode also demands that the parameter is declared as a trigger, while "if" accepts
        // any type whose value is not 0.
        ok = parameters[p].type == AnimatorParameterType::Trigger && v != 0;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Evaluate(float dt) {
  if (values_.size() != parameters.size()) ResetValues();
  if (current_ < 0) {
    if (states.empty()) return;
    // Covers an Animator that was enabled while it had no states and has been given some since.
    Enter(0);
  }
  float length = StateClipLength(current_);
  // Negative speeds count as 0, as they do in the Animation, so the state's time does not run
  // backwards.
  float rate = std::max(0.0f, StateSpeed(current_));
  // Counts in multiples of the clip's length: with a 2 s clip and a state speed of 1, a dt of 0.5
  // adds 0.25. It is not wrapped at 1, so an exitTime above 1 can be reached. Without a clip
  // length it counts plain seconds, and an exitTime of 2 then means two seconds in the state.
  normalizedTime_ += length > 0 ? dt * rate / length : dt;

  const std::string& here = states[current_].name;
  const AnimatorTransition* chosen = nullptr;
  // Transitions from "any" are tried before those of the current state, wherever they stand in the
  // list. Within a pass the first one that holds wins, so list order sets the priority.
  for (int pass = 0; pass < 2 && !chosen; ++pass)
    for (const AnimatorTransition& t : transitions) {
      bool fromHere = pass == 0 ? t.from == "any" : t.from == here;
      if (fromHere && Holds(t)) {
        chosen = &t;
        break;
      }
    }
  if (chosen) {
    // Only the chosen transition uses up its triggers; those named by other transitions stay set
    // for a later call. The parameter's type decides, not the condition's mode, so a trigger
    // tested with "if" is cleared too.
    for (const AnimatorCondition& c : chosen->conditions) {
      int p = FindParameter(c.parameter);
      if (p >= 0 && parameters[p].type == AnimatorParameterType::Trigger) values_[p] = 0;
    }
    int to = FindState(chosen->to);
    if (to >= 0) Enter(to);
    // One transition for each call: a state entered here starts at time 0 and gains time from the
    // next Evaluate on.
    return;
  }
  const AnimatorState& st = states[current_];
  Animation* anim = animation.Get();
  // The parameter may have changed since Enter, so the rate is set again on each call. States
  // without a speed parameter keep the rate that Enter gave them.
  if (!st.speedParameter.empty() && !st.clip.empty() && anim)
    if (const AnimationClip* clip = anim->GetClip(st.clip))
      anim->SetClipSpeed(st.clip, clip->speed * StateSpeed(current_));
}

// ---- look-at ----

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  // Each weight is limited to 0..1. RunLookAt clears them before it calls the receivers, so a
  // request takes effect when it is made from OnAnimatorIK and has to be repeated for each pass.
  lookWeight_ = Clamp01(weight);
  lookBody_ = Clamp01(bodyWeight);
  lookHead_ = Clamp01(headWeight);
  lookEyes_ = Clamp01(eyesWeight);
  lookClamp_ = Clamp01(clampWeight);
}

// Unlike the weights, the target is kept from one pass to the next. It is compared with the head's
// position(), not with its local position.
void Animator::SetLookAtPosition(Vec3 position) { lookPosition_ = position; }

void Animator::RunLookAt() {
  // Takes back the previous turn, so that turns don't add up on a head that no track writes. When
  // the rotation differs from what the pass left behind, something else has set it since, and that
  // newer rotation is kept.
  if (GameObject* h = turnedHead_.Get())
    if (h->transform().localRotation() == headAfter_) h->transform().SetLocalRotation(headBefore_);
  turnedHead_.Reset();
  // With the weights at 0 the head is turned only if a receiver asks for it again during this
  // pass.
  lookWeight_ = lookBody_ = lookHead_ = lookEyes_ = lookClamp_ = 0;

  // A receiver may run this again (through a component it calls): the
  // scratch is taken while in use and handed back after.
  std::vector<Ref<Component>> receivers;
  receivers.swap(lookReceivers_);
  receivers.clear();
  // The receivers are collected before any of them is called, because a callback may change the
  // component list. They are held as Refs, so that one destroyed by an earlier callback is found
  // gone and skipped.
  for (const auto& c : gameObject().components())
    if (c.get() != this) receivers.emplace_back(c.get());
  for (const Ref<Component>& r : receivers) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // An exception from one receiver is logged and the remaining ones still run.
    try {
      c->OnAnimatorIK(0);
    } catch (const std::exception& e) {
      Log("OnAnimatorIK on \"" + gameObject().name() + "\" (" + c->typeName() + "): " + e.what());
    } catch (...) {
      Log("OnAnimatorIK on \"" + gameObject().name() + "\" (" + c->typeName() + "): unknown exception");
    }
  }
  // Emptied first so that no references are held between passes. The buffer is handed back only if
  // it is larger than the one in the member, which a nested run may have left there.
  receivers.clear();
  if (lookReceivers_.capacity() < receivers.capacity()) lookReceivers_.swap(receivers);

  GameObject* head = lookAtHead.Get();
  if (lookWeight_ <= 0 || lookHead_ <= 0 || !head) return;
  Transform& t = head->transform();
  Vec3 dir = (lookPosition_ - t.position()).Normalized();
  // A target at the head's own position gives no direction to turn to.
  if (dir.SqrLength() == 0) return;
  Quat base = t.rotation();
  Vec3 forward = base * Vec3::Forward();
  float angle = Angle(forward, dir);
  Vec3 axis = Cross(forward, dir);
  if (axis.SqrLength() < 1e-12f) axis = base * Vec3::Up();  // straight behind: turn about the head's up
  // The clamp weight narrows the reach from 180 degrees at 0 through 135 at 0.5 to 90 at 1.
  float limit = 180.0f - 90.0f * lookClamp_;
  // The limit applies before the weights: a target 120 degrees away with clamp 1, weight 0.5 and
  // head weight 1 gives 90 * 0.5 = 45 degrees.
  float turn = std::min(angle, limit) * lookWeight_ * lookHead_;
  if (turn <= 0) return;
  Quat before = t.localRotation();
  t.SetRotation(Quat::AngleAxis(turn, axis) * base);
  // Remembers which object was turned, because lookAtHead may point to another one by the time the
  // turn is taken back.
  turnedHead_ = lookAtHead;
  headBefore_ = before;
  // Read back from the transform instead of being computed here, because the next pass and
  // OnDisable compare it for exact equality to tell whether the head was left alone.
  headAfter_ = t.localRotation();
}

// ---- lifecycle ----

void Animator::LogOnce(const std::string& key, const std::string& message) const {
  // The insert succeeds only for a new key. Awake and the later calls share keys such as "param:"
  // plus the name, so a name reported as missing at the start is not logged again when it is used.
  if (logged_.insert(key).second) Log(message);
}

// Finds the Animation and reports names that lead nowhere, so that content errors show at the
// start and not only when a state is reached. Nothing is removed or corrected; the methods above
// cope with missing names when they meet them.
void Animator::Awake() {
  // A reference that is already set wins over the Animation on the same object.
  if (!animation) animation = Ref<Animation>(GetComponent<Animation>());
  const std::string who = "Animator on \"" + gameObject().name() + "\": ";
  Animation* anim = animation.Get();
  for (const AnimatorState& st : states) {
    if (!st.clip.empty() && !anim) LogOnce("noanim", who + "states name clips but there is no Animation");
    if (!st.clip.empty() && anim && !anim->GetClip(st.clip))
      LogOnce("clip:" + st.clip,
              who + "state \"" + st.name + "\" names the missing clip \"" + st.clip + "\"");
    if (!st.speedParameter.empty() && FindParameter(st.speedParameter) < 0)
      LogOnce("param:" + st.speedParameter, who + "no parameter \"" + st.speedParameter + "\"");
  }
  for (const AnimatorTransition& t : transitions) {
    // "any" is a reserved word in `from` and needs no state of that name; `to` has to name a real
    // state.
    if (t.from != "any" && FindState(t.from) < 0)
      LogOnce("state:" + t.from, who + "no state \"" + t.from + "\"");
    if (FindState(t.to) < 0) LogOnce("state:" + t.to, who + "no state \"" + t.to + "\"");
    for (const AnimatorCondition& c : t.conditions)
      if (FindParameter(c.parameter) < 0)
        LogOnce("param:" + c.parameter, who + "no parameter \"" + c.parameter + "\"");
  }
}

void Animator::OnEnable() {
  if (auto* sys = engine().Get<AnimationSystem>()) sys->Add(*this);
  // Every activation starts over: default values, the first state.
  ResetValues();
  // Stays at -1 when there are no states, which Evaluate takes as not yet entered.
  current_ = -1;
  // Has to come after the reset of the values, because Enter reads the speed parameter through
  // StateSpeed.
  if (!states.empty()) Enter(0);
}

void Animator::OnDisable() {
  if (auto* sys = engine().Get<AnimationSystem>()) sys->Remove(*this);
  // No further pass will take the last turn back while the component is disabled, so it is done
  // here under the same rule: only if the head still has the rotation that the pass gave it.
  if (GameObject* h = turnedHead_.Get())
    if (h->transform().localRotation() == headAfter_) h->transform().SetLocalRotation(headBefore_);
  turnedHead_.Reset();
}

}  // namespace platform
