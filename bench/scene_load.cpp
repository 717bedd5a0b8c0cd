// Scene loading stays linear in objects and keys: a parent chain N deep
// (listed child first), N sibling objects, and one object with N keys.
// Each iteration parses, builds and adopts the scene (the engine's end is
// not timed); compare the time per object across N (it should stay flat).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/value.h"

namespace {

std::string Chain(int n) {
  std::string s = R"({"objects":[)";
  for (int i = n - 1; i >= 0; --i)
    s += R"({"id":"o)" + std::to_string(i) + "\"" +
         (i ? R"(,"parent":"o)" + std::to_string(i - 1) + "\"" : std::string()) + "}" + (i ? "," : "");
  return s + "]}";
}

std::string Siblings(int n) {
  std::string s = R"({"objects":[{"id":"root"})";
  for (int i = 0; i < n; ++i) s += R"(,{"id":"o)" + std::to_string(i) + R"(","parent":"root"})";
  return s + "]}";
}

void LoadScene(benchmark::State& state, const std::string& json) {
  for (auto _ : state) {
    auto engine = std::make_unique<platform::Engine>();
    platform::Status s = engine->scenes().LoadFromText(json, "bench.json");
    if (!s.ok()) state.SkipWithError(s.message().c_str());
    benchmark::DoNotOptimize(engine->objects().size());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParentChain(benchmark::State& state) { LoadScene(state, Chain(static_cast<int>(state.range(0)))); }
void BM_Siblings(benchmark::State& state) { LoadScene(state, Siblings(static_cast<int>(state.range(0)))); }

void BM_ObjectWithManyKeys(benchmark::State& state) {
  std::string json = "{";
  for (int64_t i = 0; i < state.range(0); ++i) json += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  json += "}";
  for (auto _ : state) {
    platform::Value v;
    benchmark::DoNotOptimize(platform::Value::ParseJson(json, v).ok());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ParentChain)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Siblings)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectWithManyKeys)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
