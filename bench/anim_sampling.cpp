// Cost of the animation phase per frame: N playing clips (transform tracks,
// optionally a registered colour field as UI fades use), and N animators
// checking their transitions. Each iteration is one frame's Animate call.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/anim_system.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"
#include "scenarios/engine/scenario_types.h"

namespace {

using platform::Engine;

// Gives the fade clip something to animate: its last track names this type and field as
// "BenchTinted.color.a", so both registered names must match that string.
class Tinted : public platform::Component {
 public:
  platform::Color color;
};

// The benchmark library can call one benchmark function several times while it settles on an
// iteration count, so the flag limits registration to the first call in the process.
void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  creak::testing::RegisterAllTypes();
  platform::TypeRegistry::Global().Add<Tinted>("BenchTinted").Field("color", &Tinted::color);
}

platform::AnimationClip ParseClip(const std::string& json) {
  platform::Value v;
  platform::Value::ParseJson(json, v);
  platform::AnimationClip clip;
  platform::FieldCodec<platform::AnimationClip>::Read(v, clip, nullptr);
  return clip;
}

// Each key is a time and a value. Two tracks act on the object itself and the third reaches a
// child by path, so whoever plays this clip must supply an object named "Child" beneath it.
const char* kTransformClip = R"({"name": "Bob", "wrap": "loop", "tracks": [
  {"property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 0.2, 0]], [1, [0, 0, 0]]]},
  {"property": "localRotation", "keys": [[0, [0, 0, 0]], [0.5, [0, 20, 0]], [1, [0, 0, 0]]]},
  {"path": "Child", "property": "localScale", "keys": [[0, [1, 1, 1]], [1, [1.2, 1.2, 1.2]]]}],
  "events": [{"time": 0.5, "method": "Stop", "arg": "Nothing"}]})";

// Repeats the three transform tracks and adds an alpha track, but carries no event. The gap
// between the two clip benchmarks is therefore the colour track less the event.
const char* kFadeClip = R"({"name": "Bob", "wrap": "loop", "tracks": [
  {"property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 0.2, 0]], [1, [0, 0, 0]]]},
  {"property": "localRotation", "keys": [[0, [0, 0, 0]], [0.5, [0, 20, 0]], [1, [0, 0, 0]]]},
  {"path": "Child", "property": "localScale", "keys": [[0, [1, 1, 1]], [1, [1.2, 1.2, 1.2]]]},
  {"property": "BenchTinted.color.a", "keys": [[0, 0], [1, 1]]}]})";

// Shared body of both clip benchmarks. All objects are built and set playing before the loop, so
// only Animate is timed.
void Clips(benchmark::State& state, const char* clipJson) {
  RegisterOnce();
  Engine engine;
  platform::InstallPlatform(engine, platform::PlatformOptions{});
  auto* system = engine.Get<platform::AnimationSystem>();
  const int count = static_cast<int>(state.range(0));
  platform::AnimationClip clip = ParseClip(clipJson);
  for (int i = 0; i < count; ++i) {
    platform::GameObject& o = engine.CreateObject("Animated" + std::to_string(i));
    engine.CreateObject("Child").transform().SetParent(&o.transform());
    // Added even for the transform-only clip, so both benchmarks run on the same objects and
    // differ only in clip content.
    o.AddComponent<Tinted>();
    auto* a = o.AddComponent<platform::Animation>();
    a->AddClip(clip);
    a->Play("Bob");
    // Speeds start at 0.5 and rise by 0.01 per object: number 99 gets 1.49 and number 999 gets
    // 10.49.
    a->SetClipSpeed("Bob", 0.5f + 0.01f * static_cast<float>(i));  // spread the phases
  }
  // Set by hand because Animate is called directly and no engine step runs here.
  engine.time().deltaTime = 1.0f / 60.0f;
  for (auto _ : state) system->Animate(engine, engine.time().deltaTime);
  // Counts one item per playing clip per frame, which makes the rates for 100 and 1000 objects
  // comparable.
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_TransformClips(benchmark::State& state) { Clips(state, kTransformClip); }
void BM_TransformAndFadeClips(benchmark::State& state) { Clips(state, kFadeClip); }

void BM_Animators(benchmark::State& state) {
  RegisterOnce();
  Engine engine;
  platform::InstallPlatform(engine, platform::PlatformOptions{});
  auto* system = engine.Get<platform::AnimationSystem>();
  const int count = static_cast<int>(state.range(0));
  // The clips have lengths but no tracks, which keeps the work on the transitions. A copy's
  // Magnitude of 1 passes Idle to Walk (above 0.1) and fails Walk to Idle (below 0.1), and nothing
  // here sets HitPlayer, so once walking it checks conditions without changing state.
  const std::string scene = R"({"scene": "B", "objects": [{"id": "e", "components": [
    {"type": "Animation", "clips": [{"name": "idle", "wrap": "loop", "length": 1},
                                    {"name": "walk", "wrap": "loop", "length": 1},
                                    {"name": "hit", "length": 1}]},
    {"type": "Animator",
     "parameters": [{"name": "Magnitude"}, {"name": "Patrol", "type": "bool"},
                    {"name": "HitID", "type": "int"}, {"name": "HitPlayer", "type": "trigger"}],
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk", "speedParameter": "Magnitude"},
                {"name": "Hit", "clip": "hit"}],
     "transitions": [
       {"from": "any", "to": "Hit", "conditions": [{"parameter": "HitPlayer", "mode": "trigger"},
                                                  {"parameter": "HitID", "mode": "equals", "threshold": 0}]},
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Magnitude", "mode": "greater", "threshold": 0.1}]},
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Magnitude", "mode": "less", "threshold": 0.1}]},
       {"from": "Hit", "to": "Idle", "exitTime": 1}]}]}]})";
  // One scene object, then copies made in code so the count is free.
  engine.scenes().LoadFromText(scene, "bench");
  auto* proto = engine.FindById("e");
  // Starts at 1 because the loaded object is the first animator: a count of 100 means 99 copies.
  for (int i = 1; i < count; ++i) {
    platform::GameObject& o = engine.CreateObject("Enemy" + std::to_string(i));
    auto* a = o.AddComponent<platform::Animation>();
    a->clips = proto->GetComponent<platform::Animation>()->clips;
    auto* m = o.AddComponent<platform::Animator>();
    const auto* src = proto->GetComponent<platform::Animator>();
    m->parameters = src->parameters;
    m->states = src->states;
    m->transitions = src->transitions;
    // Points each copy at the Animation on its own object, not the prototype's.
    m->animation = platform::Ref<platform::Animation>(a);
    // Must follow the assignments above, since the components were added while still empty.
    o.SetActive(false);
    o.SetActive(true);  // enter the first state with the content in place
    m->SetFloat("Magnitude", 1.0f);
  }
  engine.time().deltaTime = 1.0f / 60.0f;
  for (auto _ : state) system->Animate(engine, engine.time().deltaTime);
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_TransformClips)->Arg(100)->Arg(1000);
BENCHMARK(BM_TransformAndFadeClips)->Arg(100);
BENCHMARK(BM_Animators)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
