// What shadows cost: whole drawn frames of the Greybox level and of the
// House level at 1280 x 720, offscreen, with the renderer's shadows on and
// off.
//
// BM_LevelFrame/LEVEL/SHADOWS/ALL: LEVEL 0 Greybox, 1 House; SHADOWS 0 off,
// 1 on; ALL 1 redraws every shadow layer each frame (as if every light and
// caster moved), 0 redraws only the layers whose casters moved (the game as
// played: the player walks in a circle, the enemy patrols and chases).
// Wall time per frame to a finished GPU; the game's own step is outside the
// timing. Counters: shadow_layers in use, shadow_drawn layers drawn a
// frame, submit_ms the frame's CPU submission and shadow_ms the shadow
// pass's part of it, shadow_cpu_share = shadow_ms / submit_ms. The pass's
// share of the whole frame is 1 - (time with SHADOWS 0) / (time with 1).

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
const char* const kLevels[] = {"Greybox", "House"};

struct Level {
  platform::Engine engine;
  platform::Renderer* renderer = nullptr;
  std::string error;
  explicit Level(const char* scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    creak::RunOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "creak_bench_shadows").string();
    if (!creak::SetupEngine(engine, options, true, true, error)) return;
    if (platform::Status s = engine.scenes().LoadNow(scene); !s.ok()) {
      error = s.message();
      return;
    }
    if (platform::GameObject* game = engine.FindById("game"))
      if (auto* session = game->GetComponent<creak::GameControll>()) session->lifeCount = 1 << 30;
    engine.input().SetAxisSource("Vertical", "bench", 1);
    engine.input().SetAxisSource("Mouse X", "bench", 0.3f);
    for (int i = 0; i < 200; ++i) engine.Step(kDt);
    renderer = platform::Renderer::Of(engine);
    if (!renderer) error = "no renderer installed";
  }
};

void BM_LevelFrame(benchmark::State& state) {
  const char* scene = kLevels[state.range(0)];
  Level level(scene);
  if (!level.error.empty()) {
    state.SkipWithError((std::string(scene) + ": " + level.error).c_str());
    return;
  }
  platform::Renderer& r = *level.renderer;
  r.SetShadows(state.range(1) != 0);
  const bool all = state.range(2) != 0;
  platform::Status s = r.SubmitOffscreenFrame(level.engine, 1280, 720);
  if (!s.ok()) {
    state.SkipWithError(s.message().c_str());
    return;
  }
  r.FinishGpu();
  double layers = 0, drawn = 0, submitMs = 0, shadowMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    level.engine.Step(kDt);
    if (all) r.ForgetShadowMaps();
    state.ResumeTiming();
    if (s = r.SubmitOffscreenFrame(level.engine, 1280, 720); !s.ok()) {
      state.SkipWithError(s.message().c_str());
      break;
    }
    r.FinishGpu();
    const auto& f = r.lastFrame();
    layers += f.shadowLayers, drawn += f.shadowMaps, submitMs += f.cpuMilliseconds,
        shadowMs += f.shadowMilliseconds;
  }
  auto n = static_cast<double>(state.iterations());
  state.SetLabel(scene);
  state.counters["shadow_layers"] = layers / n;
  state.counters["shadow_drawn"] = drawn / n;
  state.counters["submit_ms"] = submitMs / n;
  state.counters["shadow_ms"] = shadowMs / n;
  state.counters["shadow_cpu_share"] = submitMs > 0 ? shadowMs / submitMs : 0;
}
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"level", "shadows", "all"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
