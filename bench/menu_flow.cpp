// From the main menu's new-game press to the level's first frame, headless,
// at the fixed step of 1/60 s: the menu's 2-second wait, the loading scene
// (LoadScene: one frame of progress, then the switch), the level's load at
// the end of that frame (objects, physics, the navigation mesh) and its
// first frame. The level is the one the menu names (`levelSceneName`). The
// time from process start to the menu's first frame is measured by
// bench/menu_start.sh.
//
// BM_NewGameToLevelFirstFrame: the menu's wait run untimed; timed from the
// frame that loads LoadScene on.
// BM_NewGameWholePath: timed from the press on, every frame of the wait
// stepped as fast as the machine goes. Counters, milliseconds a path:
//   menu_wait_ms  the menu's frames up to its switch to LoadScene
//   loader_ms     LoadScene's frames before the one that loads the level
//   switch_ms     the frame at whose end the level is built (scene build
//                 and navigation)
//   nav_ms        the navigation part of it (the level's mesh loaded again
//                 as at scene load, from the baked file when it matches)
//   scene_ms      switch_ms - nav_ms: objects, components, physics
//   first_ms      the level's first frame
//   loading_ms    switch_ms + first_ms: what loading costs beyond the waits
//   nav_build_ms  building the mesh from the colliders, as a level without
//                 a matching baked file does (not part of the path)
//   frames        frames from the press to the level's first frame
//   cold_path_ms, cold_loading_ms  path_ms and loading_ms of the first
//                 path of the process (files not yet read, nothing warm;
//                 run this benchmark alone for them)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runner.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/ui/button.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;  // a path that takes longer is reported as an error
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Menu {
  platform::Engine engine;
  std::string error;
  Menu() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    creak::RunOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "creak_bench_menu").string();
    creak::SetupEngine(engine, options, true, false, error);
  }
  /// Loads the main menu, runs its first frame and presses New game;
  /// returns the level the menu loads, or empty with `error` set.
  std::string Press() {
    if (platform::Status s = engine.scenes().LoadNow("MainMenu"); !s.ok()) {
      error = s.message();
      return {};
    }
    auto* menu = engine.FindObjectOfType<creak::MainMenu>();
    platform::GameObject* newGame = engine.FindById("btn_new_game");
    if (!menu || !newGame) {
      error = "the menu has no MainMenu or no btn_new_game";
      return {};
    }
    engine.Step(kDt);
    newGame->GetComponent<platform::Button>()->Click();
    return menu->levelSceneName;
  }
};

void BM_NewGameToLevelFirstFrame(benchmark::State& state) {
  Menu menu;
  if (!menu.error.empty()) {
    state.SkipWithError(menu.error.c_str());
    return;
  }
  const int waitFrames = static_cast<int>(creak::MainMenu::kStartDelay / kDt + 0.5f) - 1;
  int levelFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string level = menu.Press();
    if (level.empty()) {
      state.SkipWithError(menu.error.c_str());
      break;
    }
    for (int i = 0; i < waitFrames; ++i) menu.engine.Step(kDt);
    state.ResumeTiming();
    int frames = 0;
    while (menu.engine.scenes().activeSceneName() != level && frames < kMaxFrames) {
      menu.engine.Step(kDt);
      ++frames;
    }
    if (frames == kMaxFrames) {
      state.SkipWithError(("the menu never reached " + level).c_str());
      break;
    }
    menu.engine.Step(kDt);  // the level's first frame
    levelFrames = frames + 1;
  }
  state.counters["frames"] = levelFrames;
}
BENCHMARK(BM_NewGameToLevelFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_NewGameWholePath(benchmark::State& state) {
  Menu menu;
  if (!menu.error.empty()) {
    state.SkipWithError(menu.error.c_str());
    return;
  }
  platform::SceneManager& scenes = menu.engine.scenes();
  double wait = 0, loader = 0, switched = 0, nav = 0, first = 0, navBuild = 0;
  double coldPath = -1, coldLoading = -1;
  int frames = 0;
  std::string level;
  for (auto _ : state) {
    state.PauseTiming();
    level = menu.Press();
    if (level.empty()) {
      state.SkipWithError(menu.error.c_str());
      break;
    }
    state.ResumeTiming();
    const Clock::time_point pathStart = Clock::now();
    const double switchedBefore = switched;
    frames = 0;
    while (scenes.activeSceneName() != level && frames < kMaxFrames) {
      const bool inMenu = scenes.activeSceneName() == "MainMenu";
      const Clock::time_point start = Clock::now();
      menu.engine.Step(kDt);
      const double ms = MillisecondsSince(start);
      ++frames;
      if (inMenu)
        wait += ms;
      else if (scenes.activeSceneName() == level)
        switched += ms;
      else
        loader += ms;
    }
    if (frames == kMaxFrames) {
      state.SkipWithError(("the menu never reached " + level).c_str());
      break;
    }
    const Clock::time_point start = Clock::now();
    menu.engine.Step(kDt);  // the level's first frame
    const double firstMs = MillisecondsSince(start);
    first += firstMs;
    ++frames;
    state.PauseTiming();
    if (coldPath < 0) {
      coldPath = MillisecondsSince(pathStart);
      coldLoading = switched - switchedBefore + firstMs;
    }
    if (platform::NavMesh* mesh = platform::NavMesh::Of(menu.engine)) {
      Clock::time_point t = Clock::now();
      (void)mesh->LoadOrBuild();
      nav += MillisecondsSince(t);
      t = Clock::now();
      (void)mesh->Build();
      navBuild += MillisecondsSince(t);
    }
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.SetLabel(level);
  state.counters["menu_wait_ms"] = wait / n;
  state.counters["loader_ms"] = loader / n;
  state.counters["switch_ms"] = switched / n;
  state.counters["nav_ms"] = nav / n;
  state.counters["scene_ms"] = (switched - nav) / n;
  state.counters["first_ms"] = first / n;
  state.counters["loading_ms"] = (switched + first) / n;
  state.counters["nav_build_ms"] = navBuild / n;
  state.counters["frames"] = frames;
  state.counters["cold_path_ms"] = coldPath;
  state.counters["cold_loading_ms"] = coldLoading;
}
BENCHMARK(BM_NewGameWholePath)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
