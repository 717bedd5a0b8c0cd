#pragma once
// Fixture for the clip player and animator tests: an engine stepped at
// 1/64 s (exact in binary, so clip times add up without drift), a probe
// component with animatable fields, an event receiver and a look-at
// callback, and helpers to build clips from JSON text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/anim_system.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "scenarios/engine/test_engine.h"

namespace animtest {

/// Animatable fields, an event receiver and a look-at callback.
class AnimProbe : public platform::Component {
 public:
  float level = 0;
  int count = 0;
  bool flag = false;
  platform::Color tint{0.2f, 0.4f, 0.6f, 1.0f};
  std::vector<std::string> calls;  // "Ping:arg" / "Hit" in call order

  // Look-at callback settings (set by tests, not designer fields).
  bool ik = false;
  float ikWeight = 1, ikClamp = 0;
  platform::Vec3 ikTarget;

  void Ping(const std::string& tag) { calls.push_back("Ping:" + tag); }
  void Hit() { calls.push_back("Hit"); }
  void OnAnimatorIK(int) override {
    if (!ik) return;
    auto* animator = GetComponent<platform::Animator>();
    animator->SetLookAtWeight(ikWeight, 0, 1, 0, ikClamp);
    animator->SetLookAtPosition(ikTarget);
  }
  int CountOf(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

inline void RegisterProbe() {
  static bool done = false;
  if (done) return;
  done = true;
  creak::testing::RegisterAllTypes();
  platform::TypeRegistry::Global()
      .Add<AnimProbe>("AnimProbe")
      .Field("level", &AnimProbe::level)
      .Field("count", &AnimProbe::count)
      .Field("flag", &AnimProbe::flag)
      .Field("tint", &AnimProbe::tint)
      .Method("Ping", &AnimProbe::Ping)
      .Method("Hit", &AnimProbe::Hit);
}

/// A clip from its scene-file JSON; fails the test when it is refused.
inline platform::AnimationClip Clip(const std::string& json) {
  platform::Value v;
  platform::Status s = platform::Value::ParseJson(json, v);
  EXPECT_TRUE(s.ok()) << s.message();
  platform::AnimationClip clip;
  s = platform::FieldCodec<platform::AnimationClip>::Read(v, clip, nullptr);
  EXPECT_TRUE(s.ok()) << s.message();
  return clip;
}

constexpr float kDt = 1.0f / 64.0f;

class AnimTest : public ::testing::Test {
 protected:
  AnimTest() { RegisterProbe(); }

  platform::Engine& engine() { return te.engine(); }
  /// Steps whole frames of kDt covering `seconds`.
  void Run(float seconds) { te.Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  void Step(int frames = 1) { te.Step(frames, kDt); }
  /// A root object with an Animation holding `clips`.
  platform::Animation& Animated(const std::string& name, const std::vector<std::string>& clips) {
    platform::GameObject& o = engine().CreateObject(name);
    auto* a = o.AddComponent<platform::Animation>();
    for (const auto& c : clips) a->AddClip(Clip(c));
    return *a;
  }
  bool Logged(const std::string& fragment) const { return LogCount(fragment) > 0; }
  int LogCount(const std::string& fragment) const {
    int n = 0;
    for (const auto& v : reports.Of("log"))
      if (v.IsString() && v.AsString().find(fragment) != std::string::npos) ++n;
    return n;
  }

  creak::testing::TestEngine te;
  creak::testing::ReportRecorder reports;
};

}  // namespace animtest
