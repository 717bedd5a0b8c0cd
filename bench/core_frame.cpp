// Frame cost of the engine core: empty components updated per frame, and
// the load time of a 2,000-object scene file.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace {

// The empty Update leaves only the engine's own cost of reaching each component, and the speed
// field gives the scene loader a value to read.
class Empty : public platform::Component {
 public:
  float speed = 1;
  void Update() override {}
};

void Register() { platform::TypeRegistry::Global().Add<Empty>("BenchEmpty").Field("speed", &Empty::speed); }

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
  Register();
  platform::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.CreateObject("o").AddComponent<Empty>();
  // One untimed step keeps first-frame work out of the measurement.
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  // Rate plus invert turns the total of component updates into time per update: 1000 components in
  // a 20 microsecond frame give 20 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Lays objects out in rows of 50, so object 57 stands at x 7, z 1.
std::string SceneText(int objects) {
  std::string s = R"({"scene":"Bench","settings":{"fog":0.05},"objects":[)";
  for (int i = 0; i < objects; ++i) {
    if (i) s += ",";
    std::string id = "o" + std::to_string(i);
    s += R"({"id":")" + id + R"(","name":"Object )" + std::to_string(i) + R"(","layer":8,)";
    s += R"("position":[)" + std::to_string(i % 50) + ",0," + std::to_string(i / 50) +
         R"(],"rotation":[0,90,0],)";
    // Every tenth object is a root and the next nine are its children: 57 gets parent o50. A
    // parent thus always comes earlier in the text than its children.
    if (i % 10) s += R"("parent":"o)" + std::to_string(i - i % 10) + R"(",)";
    s += R"("components":[{"type":"BenchEmpty","speed":2.5}]})";
  }
  return s + "]}";
}

void BM_LoadSceneFile(benchmark::State& state) {
  Register();
  platform::Engine engine;
  // Built before the loop so that composing the text is not timed.
  std::string text = SceneText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    platform::Status s = engine.scenes().LoadFromText(text, "bench.json");
    if (!s.ok()) state.SkipWithError(s.message().c_str());
  }
}
BENCHMARK(BM_LoadSceneFile)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
