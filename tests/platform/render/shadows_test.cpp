// Shadows: a box held between a lamp and the floor darkens the floor
// behind it only when the lamp casts shadows and the box casts them (and
// the renderer draws them); the lit floor around it stays as bright as
// without shadows (no self-shadowing), and the shadow of a box standing on
// the floor starts at its foot.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

constexpr int kSide = 128;

// A 20 x 20 m floor seen straight down from 10 m up (60 degree view): pixel
// (px, py) shows floor point x = (px / 64 - 1) * 5.77, z = (1 - py / 64) * 5.77.
float FloorLuma(const Picture& pic, float x, float z) {
  int px = static_cast<int>(std::lround((x / 5.7735f + 1) * 64));
  int py = static_cast<int>(std::lround((1 - z / 5.7735f) * 64));
  return pic.MeanLuma(px - 2, py - 2, px + 3, py + 3);
}

struct ShadowCase {
  const char* name;
  const char* light;  // the lamp's Light, at (-3, 3, 0)
  bool lightShadows;
  bool boxCasts;
  bool rendererShadows;
  bool shadowed;  // the floor behind the box is darker
};

// The lamp shines down towards (-1, 0, 0); a 0.5 m box floats at
// (-2, 1.5, 0), on the line between them, so its shadow falls about
// (-1, 0, 0), where the camera above sees the floor beside the box.
std::string Scene(const ShadowCase& c) {
  return std::string(R"({"scene": "Shadow", "settings": {"ambient": [0.02, 0.02, 0.02]}, "objects": [
    {"id": "floor", "scale": [20, 1, 20], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": [0.8, 0.8, 0.8]}]},
    {"id": "eye", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"id": "box", "position": [-2, 1.5, 0], "scale": [0.5, 0.5, 0.5],
     "components": [{"type": "MeshRenderer", "mesh": "box", "castShadows": )") +
         (c.boxCasts ? "true" : "false") + R"(}]},
    {"id": "lamp", "position": [-3, 3, 0], "rotation": [56.31, 90, 0], "components": [)" +
         c.light + R"(, "shadows": )" + (c.lightShadows ? "true" : "false") + "}]}]}";
}

class ShadowsLong : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowsLong, TheBoxDarkensTheFloorBehindItOnlyWhenBothCastShadows) {
  SKIP_WITHOUT_GL();
  const ShadowCase& c = GetParam();
  auto engine = MakeDrawingEngine();
  ASSERT_TRUE(engine->scenes().LoadFromText(Scene(c), c.name).ok());
  auto* renderer = platform::Renderer::Of(*engine);
  renderer->SetShadows(c.rendererShadows);
  engine->Step(1 / 60.f);
  Picture pic = Draw(*engine, kSide, kSide);

  // The same floor with nothing in the way, for comparison.
  ShadowCase open = c;
  open.lightShadows = false;
  auto reference = MakeDrawingEngine();
  ASSERT_TRUE(reference->scenes().LoadFromText(Scene(open), "open").ok());
  reference->Step(1 / 60.f);
  Picture ref = Draw(*reference, kSide, kSide);

  float behind = FloorLuma(pic, -1, 0), unshadowed = FloorLuma(ref, -1, 0);
  ASSERT_GT(unshadowed, 0.15f) << "the lamp does not reach the floor behind the box";
  if (c.shadowed)
    EXPECT_LT(behind, 0.5f * unshadowed);
  else
    EXPECT_NEAR(behind, unshadowed, 0.02f);
  // Lit floor away from the shadow, near the lamp and far across the cone:
  // as bright as with shadows off.
  for (auto [x, z] :
       {std::pair{-2.5f, 1.2f}, std::pair{0.5f, 1.5f}, std::pair{0.5f, -1.5f}, std::pair{1.5f, 0.0f}})
    EXPECT_NEAR(FloorLuma(pic, x, z), FloorLuma(ref, x, z), 0.02f) << "at " << x << ", " << z;
  if (c.shadowed && c.lightShadows && c.rendererShadows) {
    EXPECT_GT(renderer->lastFrame().shadowLayers, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lamps, ShadowsLong,
    ::testing::Values(
        ShadowCase{"spot",
                   R"({"type": "Light", "kind": "spot", "spotAngle": 100, "range": 9, "intensity": 2)", true,
                   true, true, true},
        ShadowCase{"point", R"({"type": "Light", "kind": "point", "range": 9, "intensity": 2)", true, true,
                   true, true},
        ShadowCase{"spotWithoutShadows",
                   R"({"type": "Light", "kind": "spot", "spotAngle": 100, "range": 9, "intensity": 2)", false,
                   true, true, false},
        ShadowCase{"boxThatDoesNotCast",
                   R"({"type": "Light", "kind": "spot", "spotAngle": 100, "range": 9, "intensity": 2)", true,
                   false, true, false},
        ShadowCase{"pointThatDoesNotCast", R"({"type": "Light", "kind": "point", "range": 9, "intensity": 2)",
                   true, false, true, false},
        ShadowCase{"rendererWithShadowsOff",
                   R"({"type": "Light", "kind": "point", "range": 9, "intensity": 2)", true, true, false,
                   false}),
    [](const ::testing::TestParamInfo<ShadowCase>& i) { return std::string(i.param.name); });

// A 0.4 m crate standing on the floor, a point lamp 2 m up and 1.5 m to its
// west, seen from 3 m straight above with a narrow (30 degree) view: about
// 1.25 cm of floor a pixel. The floor just east of the crate's foot lies in
// its shadow; a shadow that came loose from its caster would leave it lit.
TEST(ShadowsLong, TheShadowOfABoxOnTheFloorStartsAtItsFoot) {
  SKIP_WITHOUT_GL();
  auto engine = MakeDrawingEngine();
  ASSERT_TRUE(engine->scenes()
                  .LoadFromText(R"({"scene": "Foot", "settings": {"ambient": [0.02, 0.02, 0.02]}, "objects": [
    {"id": "floor", "position": [0, -0.1, 0], "scale": [20, 0.2, 20], "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.8, 0.8, 0.8]}]},
    {"id": "eye", "position": [0.2, 3, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera", "fieldOfView": 30}]},
    {"id": "crate", "position": [0, 0.2, 0], "scale": [0.4, 0.4, 0.4], "components": [{"type": "MeshRenderer", "mesh": "box"}]},
    {"id": "lamp", "position": [-1.5, 2, 0], "components": [{"type": "Light", "kind": "point", "range": 8, "intensity": 2, "shadows": true}]}]})",
                                "foot")
                  .ok());
  engine->Step(1 / 60.f);
  Picture pic = Draw(*engine, kSide, kSide);
  // 30 degrees over 3 m: the picture spans 2 * 3 * tan(15) = 1.61 m.
  auto luma = [&](float x, float z) {
    float span = 2 * 3 * std::tan(15 * 3.14159265f / 180);
    int px = static_cast<int>(std::lround(((x - 0.2f) / span + 0.5f) * kSide));
    int py = static_cast<int>(std::lround((0.5f - z / span) * kSide));
    return pic.MeanLuma(px - 1, py - 1, px + 2, py + 2);
  };
  float justBehind = luma(0.24f, 0), farBehind = luma(0.8f, 0.6f), beside = luma(0.24f, 0.45f);
  EXPECT_LT(justBehind, 0.5f * beside) << "the shadow leaves a lit gap at the crate's foot";
  EXPECT_GT(farBehind, 0.1f);
}

}  // namespace
}  // namespace creak::testing
