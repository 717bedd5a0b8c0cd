// Frame cost of the Greybox level: the whole game frame (input, physics,
// navigation, every component, animation, audio and UI layout) headless,
// without drawing and with an offscreen drawing of each frame at 1280 x 720.
// The player walks in a circle, so the enemy, the danger ambience and the
// camera clips keep working; the level start (3 s) is run before timing.
// Lives never run out, so the timed frames stay in play (chases, catches,
// respawns) rather than idling on the game-over panel.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runner.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "session/game_controll.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Level {
  platform::Engine engine;
  bool ok = false;
  std::string error;
  explicit Level(bool drawing) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    creak::RunOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "creak_bench_greybox").string();
    if (!creak::SetupEngine(engine, options, true, drawing, error)) return;
    platform::Status s = engine.scenes().LoadNow("Greybox");
    if (!s.ok()) {
      error = s.message();
      return;
    }
    if (platform::GameObject* game = engine.FindById("game"))
      if (auto* session = game->GetComponent<creak::GameControll>()) session->lifeCount = 1 << 30;
    engine.input().SetAxisSource("Vertical", "bench", 1);
    engine.input().SetAxisSource("Mouse X", "bench", 0.3f);
    for (int i = 0; i < 200; ++i) engine.Step(kDt);
    ok = true;
  }
};

void BM_GreyboxFrame(benchmark::State& state) {
  Level level(false);
  if (!level.ok) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  for (auto _ : state) level.engine.Step(kDt);
  state.counters["objects"] = static_cast<double>(level.engine.objects().size());
}
BENCHMARK(BM_GreyboxFrame)->Unit(benchmark::kMicrosecond);

void BM_GreyboxFrameDrawn(benchmark::State& state) {
  Level level(true);
  if (!level.ok) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  platform::Renderer* renderer = platform::Renderer::Of(level.engine);
  if (!renderer) {
    state.SkipWithError("no renderer installed");
    return;
  }
  platform::Status s = renderer->SubmitOffscreenFrame(level.engine, 1280, 720);
  if (!s.ok()) {
    state.SkipWithError(s.message().c_str());
    return;
  }
  renderer->FinishGpu();
  double drawn = 0;
  for (auto _ : state) {
    level.engine.Step(kDt);
    if (s = renderer->SubmitOffscreenFrame(level.engine, 1280, 720); !s.ok()) {
      state.SkipWithError(s.message().c_str());
      break;
    }
    renderer->FinishGpu();
    drawn += renderer->lastFrame().instances;
  }
  state.counters["meshes_drawn"] = drawn / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GreyboxFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
