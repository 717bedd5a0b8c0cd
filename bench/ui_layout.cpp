// UI cost per frame for a 200-element HUD: 20 panels of 9 children each
// (images, texts, a slider), laid out, hit-tested and turned into quads.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/platform.h"
#include "platform/ui/ui_system.h"
#include "scenarios/engine/scenario_types.h"

namespace {

// Times three parts of the UI work, layout, hit test and quad building, on one generated HUD.
// HudScene writes the scene as JSON text, and Hud loads it, steps the engine once and fetches the
// UI system. Each benchmark builds its own Hud before its loop and then repeats a single call on
// it.
std::string HudScene() {
  std::string s = R"({"scene":"BenchHud","objects":[{"id":"canvas","components":[{"type":"Canvas"}]})";
  for (int p = 0; p < 20; ++p) {
    std::string pid = "p" + std::to_string(p);
    // Panels fill a grid of five columns and four rows in anchor fractions: panel 7 is column 2,
    // row 1, so it spans 0.4 to 0.6 across and 0.25 to 0.5 in y.
    s += R"(,{"id":")" + pid + R"(","parent":"canvas","components":[{"type":"RectTransform","anchorMin":[)" +
         std::to_string((p % 5) * 0.2) + "," + std::to_string((p / 5) * 0.25) + R"(],"anchorMax":[)" +
         std::to_string((p % 5) * 0.2 + 0.2) + "," + std::to_string((p / 5) * 0.25 + 0.25) +
         R"(],"sizeDelta":[-8,-8]},{"type":"Image","color":[0,0,0,0.5]}]})";
    for (int c = 0; c < 9; ++c) {
      std::string id = pid + "_" + std::to_string(c);
      // Children are stacked in ninths of the panel's height; child 3 spans 0.333333 to 0.444444.
      std::string rect = R"({"type":"RectTransform","anchorMin":[0,)" + std::to_string(c / 9.0) +
                         R"(],"anchorMax":[1,)" + std::to_string((c + 1) / 9.0) + R"(],"sizeDelta":[-4,-2]})";
      // Children 0, 3 and 6 are texts, 1, 4 and 7 partly filled images, and 2, 5 and 8 carry two
      // components, an image and a button.
      std::string widget = c % 3 == 0
                               ? R"({"type":"Text","text":"Item )" + std::to_string(c) + R"(","fontSize":14})"
                           : c % 3 == 1 ? R"({"type":"Image","fillAmount":0.6})"
                                        : R"({"type":"Image"},{"type":"Button"})";
      s += R"(,{"id":")" + id + R"(","parent":")" + pid + R"(","components":[)" + rect + "," + widget + "]}";
    }
  }
  return s + "]}";
}

struct Hud {
  Hud() {
    creak::testing::RegisterAllTypes();
    platform::InstallPlatform(engine, {});
    platform::Status s = engine.scenes().LoadFromText(HudScene(), "bench hud");
    // A refused scene throws, so no benchmark runs on an empty HUD.
    if (!s.ok()) throw std::runtime_error(s.message());
    engine.Step(1.0f / 60);
    ui = platform::UiSystem::Of(engine);
  }
  platform::Engine engine;
  platform::UiSystem* ui = nullptr;
};

void BM_UiLayout200(benchmark::State& state) {
  Hud hud;
  size_t n = 0;
  for (auto _ : state) n = hud.ui->Layout({1280, 720}).size();
  state.counters["elements"] = static_cast<double>(n);
}
BENCHMARK(BM_UiLayout200)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast200(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) benchmark::DoNotOptimize(hud.ui->Raycast({641, 359}));
}
BENCHMARK(BM_UiRaycast200)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList200(benchmark::State& state) {
  Hud hud;
  // Kept outside the loop so that the count can be read after the last call.
  std::vector<platform::UiQuad> quads;
  for (auto _ : state) hud.ui->BuildDrawList(1280, 720, quads);
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_UiDrawList200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
