// Flickering lights: the pattern stays within its strength, moves smoothly
// and differs from light to light; in a drawn scene it changes the picture
// from frame to frame, the same way in every run, and leaves the engine's
// random generator and its log exactly as a steady light would.

#include "platform/render/light_flicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/reports.h"
#include "platform/render/light.h"
#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

using platform::FlickerPattern;

TEST(LightFlicker, StaysWithinItsStrengthMovesSmoothlyAndIsTheLightsOwn) {
  const uint32_t a = platform::HashLightName("light_corridor"), b = platform::HashLightName("light_hall");
  ASSERT_NE(a, b);
  struct Case {
    float strength, speed;
  };
  for (Case c : {Case{0.3f, 8}, Case{1, 8}, Case{1, 2}, Case{0.6f, 20}}) {
    SCOPED_TRACE("strength " + std::to_string(c.strength) + " speed " + std::to_string(c.speed));
    float lo = 1, hi = 0, biggestStep = 0, apart = 0;
    float last = FlickerPattern(a, c.strength, c.speed, 0);
    for (int i = 1; i <= 6000; ++i) {  // 10 s at 600 samples a second
      double t = i / 600.0;
      float f = FlickerPattern(a, c.strength, c.speed, t);
      lo = std::min(lo, f), hi = std::max(hi, f);
      biggestStep = std::max(biggestStep, std::fabs(f - last));
      apart = std::max(apart, std::fabs(f - FlickerPattern(b, c.strength, c.speed, t)));
      last = f;
    }
    EXPECT_GE(lo, 1 - c.strength - 1e-5f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 1 - 0.3f * c.strength) << "it hardly flickers";
    EXPECT_LT(biggestStep, 0.05f * c.speed / 8 + 0.02f) << "it jumps";
    EXPECT_GT(apart, 0.2f * c.strength) << "two lights flicker alike";
  }
  // Steady, and out-of-range settings read within their limits.
  EXPECT_EQ(FlickerPattern(a, 0, 8, 3.7), 1.0f);
  EXPECT_EQ(FlickerPattern(a, -1, 8, 3.7), 1.0f);
  EXPECT_EQ(FlickerPattern(a, NAN, 8, 3.7), 1.0f);
  for (double t : {0.0, 1.5, 1e9}) {
    float f = FlickerPattern(a, 5, 8, t);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    f = FlickerPattern(a, 1, NAN, t);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
}

// A lamp over a floor, seen from above; the mean brightness of each drawn
// frame, the log and the next draws of the engine's random generator.
struct FrameRun {
  std::vector<float> brightness;
  std::vector<uint32_t> randomAfter;
  std::vector<std::string> log;
};

FrameRun DrawFrames(float flicker, int frames) {
  auto engine = MakeDrawingEngine();
  std::string scene = R"({"scene": "Lamp", "settings": {"ambient": [0.02, 0.02, 0.02]}, "objects": [
    {"id": "floor", "scale": [20, 1, 20], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": [0.8, 0.8, 0.8]}]},
    {"id": "eye", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
    {"id": "lamp", "position": [0, 2, 0], "components": [{"type": "Light", "range": 6, "intensity": 1.5,
       "flicker": )" + std::to_string(flicker) +
                      R"(, "flickerSpeed": 8, "shadows": true}]}]})";
  FrameRun run;
  EXPECT_TRUE(engine->scenes().LoadFromText(scene, "lamp").ok());
  engine->random().Seed(7);
  int observer =
      engine->reports().Subscribe([&](const platform::Value& r) { run.log.push_back(r.ToJson()); });
  for (int i = 0; i < frames; ++i) {
    engine->Step(1 / 60.f);
    Picture pic = Draw(*engine, 32, 32);
    run.brightness.push_back(pic.MeanLuma(0, 0, 32, 32));
  }
  engine->reports().Unsubscribe(observer);
  for (int i = 0; i < 4; ++i) run.randomAfter.push_back(engine->random().NextU32());
  return run;
}

TEST(LightFlickerLong, ItChangesThePictureTheSameWayEachRunAndDrawsNoRandomNumbers) {
  SKIP_WITHOUT_GL();
  const int frames = 90;
  FrameRun steady = DrawFrames(0, frames), flickering = DrawFrames(1, frames), again = DrawFrames(1, frames);
  auto [sLo, sHi] = std::minmax_element(steady.brightness.begin(), steady.brightness.end());
  auto [fLo, fHi] = std::minmax_element(flickering.brightness.begin(), flickering.brightness.end());
  EXPECT_LT(*sHi - *sLo, 1e-3f) << "a steady light changed";
  EXPECT_GT(*fHi - *fLo, 0.2f * *sHi) << "the flicker does not show";
  EXPECT_LE(*fHi, *sHi + 1e-3f) << "a flicker only dims";
  EXPECT_EQ(flickering.brightness, again.brightness);
  EXPECT_EQ(flickering.randomAfter, steady.randomAfter);
  EXPECT_EQ(flickering.log, steady.log);
}

}  // namespace
}  // namespace creak::testing
