// Scene loading stays linear in objects and keys: a parent chain N deep
// (listed child first), N sibling objects, one object with N keys, and N
// objects placed from a prefab of ten (a root and nine children that refer
// to it), each placement with its own prefix.
// Each iteration parses, builds and adopts the scene (the engine's end is
// not timed); compare the time per object across N (it should stay flat).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/assets.h"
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

void BM_PlacedPrefabs(benchmark::State& state) {
  const std::string previous = platform::AssetsRoot();
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("creak_bench_prefabs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "prefabs");
  std::string prefab = R"({"prefab":"ten","objects":[{"id":"root"})";
  for (int i = 1; i < 10; ++i)
    prefab +=
        R"(,{"id":"c)" + std::to_string(i) + R"(","parent":"root","components":[{"type":"Transform"}]})";
  std::ofstream(root / "prefabs" / "ten.json") << prefab << "]}";
  platform::SetAssetsRoot(root.string());
  std::string scene = R"({"objects":[)";
  for (int64_t i = 0; i < state.range(0) / 10; ++i)
    scene += (i ? "," : "") + std::string(R"({"prefab":"ten","prefix":"p)") + std::to_string(i) + "\"}";
  LoadScene(state, scene + "]}");
  platform::SetAssetsRoot(previous);
  std::filesystem::remove_all(root);
}

BENCHMARK(BM_ParentChain)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Siblings)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectWithManyKeys)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacedPrefabs)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
