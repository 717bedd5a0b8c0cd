// From the main menu's new-game press to the level's first frame, headless:
// the loading scene, the level's load (objects, physics, the navigation mesh)
// and its first frame. The menu's 2-second wait after the press is run
// untimed; so is everything before the press. The time from process start
// to the menu's first frame is measured by bench/menu_start.sh.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runner.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_NewGameToLevelFirstFrame(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  platform::Engine engine;
  creak::RunOptions options;
  options.headless = true;
  options.dataDir = (std::filesystem::temp_directory_path() / "creak_bench_menu").string();
  std::string error;
  if (!creak::SetupEngine(engine, options, true, false, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int waitFrames = static_cast<int>(creak::MainMenu::kStartDelay / kDt + 0.5f) - 1;
  int levelFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Status s = engine.scenes().LoadNow("MainMenu");
    platform::GameObject* newGame = engine.FindById("btn_new_game");
    if (!s.ok() || !newGame) {
      state.SkipWithError(s.ok() ? "the menu has no btn_new_game" : s.message().c_str());
      break;
    }
    engine.Step(kDt);
    newGame->GetComponent<platform::Button>()->Click();
    for (int i = 0; i < waitFrames; ++i) engine.Step(kDt);
    state.ResumeTiming();
    int frames = 0;
    while (engine.scenes().activeSceneName() != "Greybox" && frames < 600) {
      engine.Step(kDt);
      ++frames;
    }
    engine.Step(kDt);  // the level's first frame
    levelFrames = frames + 1;
  }
  state.counters["frames"] = levelFrames;
}
BENCHMARK(BM_NewGameToLevelFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
