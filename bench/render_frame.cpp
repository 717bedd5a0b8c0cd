// Drawing cost of one frame of a furnished 300-mesh greybox room with eight
// lights and the hand camera, 1280 x 720, offscreen (headless).
//
// BM_SubmitFrame: CPU time of the main thread to gather, cull, batch and
// hand one frame to GL, with the GPU idle at the start of each frame.
// Counters: submit_ms the renderer's own clock over the frame, GL calls
// included; prepare_ms the part spent before GL (gathering the meshes,
// lights, culling and batching). On a software GPU the driver shades and
// bins vertices inside the GL calls on this thread, which hardware does
// on the GPU.
// BM_DrawFrameToFinish: wall time to a finished frame, the rasterizer
// included (on a software GPU this is mostly pixel work).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "scenarios/engine/greybox_room.h"
#include "scenarios/engine/scenario_types.h"

namespace {

struct Fixture {
  platform::Engine engine;
  platform::Renderer* renderer = nullptr;
  int meshes = 0;
  explicit Fixture(int meshCount) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    creak::testing::RegisterAllTypes();
    platform::PlatformOptions options;
    options.drawing = true;
    platform::InstallPlatform(engine, options);
    creak::testing::GreyboxRoom room(engine, meshCount);
    meshes = room.meshCount();
    engine.Step(1.0f / 60);
    renderer = platform::Renderer::Of(engine);
  }
};

void BM_SubmitFrame(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  platform::Status s = f.renderer->SubmitOffscreenFrame(f.engine, 1280, 720);
  if (!s.ok()) {
    state.SkipWithError(s.message().c_str());
    return;
  }
  double ownMs = 0, prepareMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.renderer->FinishGpu();
    state.ResumeTiming();
    f.renderer->SubmitOffscreenFrame(f.engine, 1280, 720);
    ownMs += f.renderer->lastFrame().cpuMilliseconds;
    prepareMs += f.renderer->lastFrame().prepareMilliseconds;
  }
  f.renderer->FinishGpu();
  state.counters["meshes"] = f.meshes;
  state.counters["drawn"] = f.renderer->lastFrame().instances;
  state.counters["draw_calls"] = f.renderer->lastFrame().drawCalls;
  state.counters["submit_ms"] = ownMs / static_cast<double>(state.iterations());
  state.counters["prepare_ms"] = prepareMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SubmitFrame)->Arg(8)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameToFinish(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  platform::Status s = f.renderer->SubmitOffscreenFrame(f.engine, 1280, 720);
  if (!s.ok()) {
    state.SkipWithError(s.message().c_str());
    return;
  }
  for (auto _ : state) {
    f.renderer->SubmitOffscreenFrame(f.engine, 1280, 720);
    f.renderer->FinishGpu();
  }
}
BENCHMARK(BM_DrawFrameToFinish)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
