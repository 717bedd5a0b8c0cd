// Offscreen pictures of small scenes: lighting, fog, culling layers and
// the hand camera, the UI and debug overlays, the suspended placeholder.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/debug_lines.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "platform/ui/ui_draw.h"
#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

using platform::Engine;

// A 20 x 20 m grey floor seen straight down from 10 m up by a square
// picture: with a 60 degree view, pixel (px, py) of a 128 x 128 picture
// shows floor point x = (px / 64 - 1) * 5.77, z = (1 - py / 64) * 5.77.
std::string FloorScene(const std::string& lights,
                       const std::string& settings = R"({"ambient": [0.02, 0.02, 0.02]})") {
  // The lights text is pasted straight after the last object, so it must be empty or begin with a
  // comma. The settings text is a complete JSON object.
  return R"({"scene": "Floor", "settings": )" + settings + R"(, "objects": [
    {"id": "floor", "scale": [20, 1, 20], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": [0.8, 0.8, 0.8]}]},
    {"id": "eye", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera", "fieldOfView": 60}]})" +
         lights + "]}";
}

// The 64 in the two functions below is half of this, so the three must change together.
constexpr int kSide = 128;
// 5.7735 is 10 * tan(30 degrees), half the floor's visible width. For x = -3 this gives (-0.5196 +
// 1) * 64 = 30.7, rounded to pixel 31.
int PixelX(float worldX) { return static_cast<int>(std::lround((worldX / 5.7735f + 1) * 64)); }
// Rows count downwards while z grows towards the top of the picture, hence the minus: z = 0 is row
// 64 and z = 3 is row 31.
int PixelY(float worldZ) { return static_cast<int>(std::lround((1 - worldZ / 5.7735f) * 64)); }
// Averages the 5 x 5 pixels around the point, so one odd pixel does not decide a test. The point
// must lie at least two pixels inside the picture.
float FloorLuma(const Picture& pic, float x, float z) {
  int px = PixelX(x), py = PixelY(z);
  return pic.MeanLuma(px - 2, py - 2, px + 3, py + 3);
}

TEST(RenderPictureLong, LitSceneIsNotBlankAndBrightestWhereTheLightFalls) {
  // Leaves the test before an engine that draws is made.
  SKIP_WITHOUT_GL();
  auto engine = MakeDrawingEngine();
  ASSERT_TRUE(engine->scenes()
                  .LoadFromText(FloorScene(R"(, {"id": "lamp", "position": [-3, 1, 0],
                      "components": [{"type": "Light", "kind": "point", "range": 4, "intensity": 1.5, "color": [1, 0.9, 0.7]}]})"),
                                "floor")
                  .ok());
  engine->Step(1 / 60.f);
  Picture pic = Draw(*engine, kSide, kSide);

  float lit = FloorLuma(pic, -3, 0), unlit = FloorLuma(pic, 3, 0);
  EXPECT_GT(lit, 0.5f);
  EXPECT_LT(unlit, 0.05f);
  // The lamp is at x = -3, so its pool of light lies in the left half of the picture.
  EXPECT_GT(pic.MeanLuma(0, 0, kSide / 2, kSide), 4 * pic.MeanLuma(kSide / 2, 0, kSide, kSide));
  // The light fades with distance rather than cutting off.
  float halfway = FloorLuma(pic, -1.5f, 0);
  EXPECT_LT(halfway, lit);
  EXPECT_GT(halfway, unlit);
}

struct LightCase {
  const char* name;
  const char* light;  // one object with a Light, as scene JSON
  // A NaN in brightX or darkX skips that check, for a light with no lit or no dark point to look
  // at; the Z beside it is then unused.
  float brightX, brightZ;
  float darkX, darkZ;  // a floor point the light must not reach
};

class LightKindsLong : public ::testing::TestWithParam<LightCase> {};

TEST_P(LightKindsLong, LightReachesOnlyWhereItShould) {
  SKIP_WITHOUT_GL();
  const LightCase& c = GetParam();
  auto engine = MakeDrawingEngine();
  // Adds the comma that FloorScene needs in front of a further object.
  ASSERT_TRUE(engine->scenes().LoadFromText(FloorScene(std::string(", ") + c.light), c.name).ok());
  engine->Step(1 / 60.f);
  Picture pic = Draw(*engine, kSide, kSide);
  // NaN compares unequal even to itself, so a comparison with kNone could not tell the skipped
  // cases apart.
  if (!std::isnan(c.brightX)) {
    EXPECT_GT(FloorLuma(pic, c.brightX, c.brightZ), 0.3f) << "lit point";
  }
  if (!std::isnan(c.darkX)) {
    EXPECT_LT(FloorLuma(pic, c.darkX, c.darkZ), 0.05f) << "unlit point";
  }
}

constexpr float kNone = NAN;

// The dark and lit points follow from the geometry. The first spot hangs 4 m up; even if its 30
// degrees were measured from the axis, the cone would end 4 * tan(30) = 2.31 m out, short of the
// dark point at 2.5. The tilted spot points 60 degrees down towards +x and meets the floor at 4 /
// tan(60) = 4 / 1.732 = 2.31 m. The point light is 3 m above its dark point with a range of 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightKindsLong,
    ::testing::Values(LightCase{"spot_lights_its_cone_only",
                                R"({"id": "spot", "position": [0, 4, 0], "rotation": [90, 0, 0],
                      "components": [{"type": "Light", "kind": "spot", "spotAngle": 30, "range": 10, "intensity": 2}]})",
                                0, 0, 2.5f, 0},
                      LightCase{"spot_follows_its_object's_forward",
                                R"({"id": "spot", "position": [0, 4, 0], "rotation": [60, 90, 0],
                      "components": [{"type": "Light", "kind": "spot", "spotAngle": 30, "range": 10, "intensity": 2}]})",
                                4 / 1.732f, 0, -2, 0},
                      LightCase{"point_light_ends_at_its_range",
                                R"({"id": "high", "position": [2, 3, 0],
                      "components": [{"type": "Light", "range": 2.5, "intensity": 5}]})",
                                kNone, 0, 2, 0},
                      LightCase{"directional_light_lights_everywhere",
                                R"({"id": "moon", "rotation": [90, 0, 0],
                      "components": [{"type": "Light", "kind": "directional", "intensity": 0.8}]})",
                                -4, 3, kNone, 0},
                      LightCase{"disabled_light_lights_nothing",
                                R"({"id": "off", "position": [0, 1, 0], "active": false,
                      "components": [{"type": "Light", "range": 5, "intensity": 2}]})",
                                kNone, 0, 0, 0}),
    [](const auto& testCase) {
      // GoogleTest accepts only letters, digits and underscores in these names, and one case has
      // an apostrophe. Names must still be unique after the replacement.
      std::string n = testCase.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(RenderPictureLong, FogDarkensWhatIsFarAway) {
  SKIP_WITHOUT_GL();
  const char* light = R"(, {"id": "lamp", "position": [0, 2, 0],
      "components": [{"type": "Light", "range": 8, "intensity": 1}]})";
  // One engine draws both scenes in turn: the game never has two windows.
  auto engine = MakeDrawingEngine();
  ASSERT_TRUE(
      engine->scenes().LoadFromText(FloorScene(light, R"({"ambient": [0.02, 0.02, 0.02]})"), "clear").ok());
  engine->Step(1 / 60.f);
  // The floor point straight below the camera, exactly 10 m away, the distance that the fog
  // calculation at the end relies on.
  float seen = FloorLuma(Draw(*engine, kSide, kSide), 0, 0);
  ASSERT_TRUE(
      engine->scenes()
          .LoadFromText(
              FloorScene(light, R"({"ambient": [0.02, 0.02, 0.02], "fog": 0.3, "fogColor": [0, 0, 0]})"),
              "foggy")
          .ok());
  engine->Step(1 / 60.f);
  // Taking the ratio of the two cancels the lamp and the floor's colour. The fog is black and adds
  // no light of its own, so what is left is the share that gets through.
  float fogged = FloorLuma(Draw(*engine, kSide, kSide), 0, 0);
  EXPECT_GT(seen, 0.5f);
  // Ten metres of fog at 0.3 per metre leave exp(-3), about 5 %.
  EXPECT_NEAR(fogged / seen, std::exp(-3.0f), 0.03f);
}

// A grey wall 3 m ahead of the main camera and a red ball 5 m ahead,
// behind the wall. Full white ambient light, so colours come out as set.
struct HandCameraCase {
  const char* name;
  bool handCamera;
  // Used only when handCamera is true; it decides whether the hand camera draws after the main one
  // or before it.
  float handDepth;
  int ballLayer;
  // Whether the middle of the picture shows the red ball rather than the grey wall.
  bool ballSeen;
};

class HandCameraLong : public ::testing::TestWithParam<HandCameraCase> {};

TEST_P(HandCameraLong, ItemLayerDrawsOverTheSceneOnlyThroughTheHandCamera) {
  SKIP_WITHOUT_GL();
  const HandCameraCase& c = GetParam();
  // A child of the eye with no position of its own, so both cameras look from the same place in
  // the same direction. Its mask holds layer 9 alone.
  std::string hand = c.handCamera ? R"(, {"id": "hand", "parent": "eye", "components": [
      {"type": "Camera", "cullingMask": [9], "depth": )" +
                                        std::to_string(c.handDepth) + "}]}"
                                  : std::string();
  // The main camera's mask is written as a number instead of a list: every bit but 9, which is
  // 4294966783. It therefore never draws layer 9 itself, and a ball there can only come from the
  // hand camera.
  std::string json = R"({"scene": "Hand", "settings": {"ambient": [1, 1, 1]}, "objects": [
    {"id": "eye", "position": [0, 1, 0], "components": [{"type": "Camera", "cullingMask": )" +
                     std::to_string(~(1u << 9)) + R"(}]})" + hand + R"(,
    {"id": "wall", "position": [0, 1, 3], "scale": [4, 4, 0.2], "components": [{"type": "MeshRenderer", "color": [0.5, 0.5, 0.5]}]},
    {"id": "ball", "position": [0, 1, 5], "layer": )" +
                     std::to_string(c.ballLayer) + R"(,
     "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [1, 0, 0]}]}]})";
  auto engine = MakeDrawingEngine();
  ASSERT_TRUE(engine->scenes().LoadFromText(json, c.name).ok());
  engine->Step(1 / 60.f);
  Picture pic = Draw(*engine, 160, 90);
  // Wall and ball both lie straight ahead, so the middle pixel tells which one won. The wall's 0.5
  // comes out as about 128 in each channel, the ball as nearly pure red.
  const uint8_t* centre = pic.At(80, 45);
  if (c.ballSeen) {
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1], 15);
  } else {
    EXPECT_NEAR(centre[0], 128, 3);
    EXPECT_NEAR(centre[1], 128, 3);
  }
}

// In the first case the ball shows although it is farther away than the wall, so the wall's depth
// must not hold back the later camera. On layer 0 the hand camera skips the ball and the main
// camera finds it hidden. At depth -1 the hand camera draws first and the main camera's picture
// covers it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandCameraLong,
    ::testing::Values(HandCameraCase{"hand_camera_shows_held_item", true, 1, 9, true},
                      HandCameraCase{"no_hand_camera", false, 0, 9, false},
                      HandCameraCase{"item_on_scene_layer_stays_behind_wall", true, 1, 0, false},
                      HandCameraCase{"hand_camera_drawn_first_is_covered", true, -1, 9, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A UI that hands the renderer fixed quads.
class FixedUi : public platform::Subsystem, public platform::UiDrawSource {
 public:
  // The sizes are kept so that the test can check that the UI is laid out for the picture being
  // drawn, not for the screen. The three quads do not overlap, so their order does not affect the
  // result.
  void BuildDrawList(int w, int h, std::vector<platform::UiQuad>& out) override {
    lastWidth = w;
    lastHeight = h;
    platform::UiQuad red;  // left half, opaque
    red.min = {0, 0};
    red.max = {w / 2.0f, static_cast<float>(h)};
    red.color = {1, 0, 0, 1};
    out.push_back(red);
    platform::UiQuad glass = red;  // right half, half transparent white
    glass.min = {w / 2.0f, 0};
    glass.max = {static_cast<float>(w), h / 2.0f};
    glass.color = {1, 1, 1, 0.5f};
    out.push_back(glass);
    platform::UiQuad glyph = red;  // bottom right, sampled from the atlas: left texel opaque, right clear
    glyph.min = {w / 2.0f, h / 2.0f};
    glyph.max = {static_cast<float>(w), static_cast<float>(h)};
    glyph.color = {0, 1, 0, 1};
    glyph.textured = true;
    glyph.uv0 = {0, 0};
    glyph.uv1 = {1, 1};
    out.push_back(glyph);
  }
  // Hands out the address of the member array, which stays valid as long as this object lives.
  platform::UiAtlas Atlas() const override { return {2, 1, atlas, 1}; }
  // One byte of alpha for each texel: the left one opaque, the right one clear.
  const uint8_t atlas[2] = {255, 0};
  int lastWidth = 0, lastHeight = 0;
};

TEST(RenderPictureLong, UiQuadsDrawOverTheSceneWithAlphaAndTheAtlas) {
  SKIP_WITHOUT_GL();
  RegisterAllTypes();
  Engine engine;
  platform::PlatformOptions options;
  // Without this the engine gets the null renderer, which refuses every picture.
  options.drawing = true;
  platform::InstallRender(engine, options);
  auto ui = std::make_unique<FixedUi>();
  // The engine takes ownership below; this pointer is kept to read the sizes afterwards and is
  // good while the engine lives.
  FixedUi* fixed = ui.get();
  engine.AddSubsystem(std::move(ui));
  engine.Step(1 / 60.f);
  Picture pic = Draw(engine, 200, 100);
  EXPECT_EQ(fixed->lastWidth, 200);
  EXPECT_EQ(fixed->lastHeight, 100);
  const uint8_t* red = pic.At(50, 50);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  const uint8_t* glass = pic.At(150, 25);  // half white over the near-black clear colour
  // Half of 255 is 127.5, and half of the very dark background adds a little more.
  EXPECT_NEAR(glass[0], 129, 4);
  // The glyph spans x = 100 to 200 and its two texels meet at 150. Both samples stay well away
  // from there, where filtering could mix them.
  const uint8_t* opaque = pic.At(110, 75);  // left part of the glyph quad
  const uint8_t* clear = pic.At(190, 75);   // right part: atlas alpha 0
  EXPECT_GT(opaque[1], 200);
  EXPECT_LT(clear[1], 10);
}

class FixedLines : public platform::Subsystem, public platform::DebugLineSource {
 public:
  void CollectDebugLines(std::vector<platform::DebugLine>& out) const override {
    for (float z = -1; z <= 1; z += 0.02f) out.push_back({{-5, 0, z}, {5, 0, z}, {1, 0, 1, 1}});
  }
};

int CountMagenta(const Picture& pic) {
  int n = 0;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      const uint8_t* p = pic.At(x, y);
      // Each comparison counts as 1 or 0. Grey floor and green text fail it, since magenta needs
      // strong red and blue with little green.
      n += p[0] > 200 && p[1] < 60 && p[2] > 200;
    }
  return n;
}

TEST(RenderPictureLong, F3TogglesTheDebugOverlayOfLinesAndFrameTime) {
  SKIP_WITHOUT_GL();
  // Drawing and the line source alone: the engine finds one source per type.
  RegisterAllTypes();
  auto engine = std::make_unique<Engine>();
  platform::PlatformOptions options;
  options.drawing = true;
  platform::InstallRender(*engine, options);
  engine->AddSubsystem(std::make_unique<FixedLines>());
  ASSERT_TRUE(engine->scenes().LoadFromText(FloorScene(""), "floor").ok());
  engine->Step(1 / 60.f);
  auto* renderer = platform::Renderer::Of(*engine);
  Picture off = Draw(*engine, kSide, kSide);
  EXPECT_EQ(CountMagenta(off), 0);

  // A key event as the devices would send it; the overlay is switched while the engine steps, so a
  // step must follow each time it is queued.
  platform::InputEvent f3;
  f3.kind = platform::InputEvent::Kind::Key;
  f3.name = "f3";
  engine->input().Queue(f3);
  engine->Step(1 / 60.f);
  EXPECT_TRUE(renderer->debugOverlay());
  Picture on = Draw(*engine, kSide, kSide);
  // The band covers about 111 x 22 pixels, some 2400, so the limit of 1280 leaves room for
  // differences in line drawing.
  EXPECT_GT(CountMagenta(on), kSide * 10);  // the band of lines across the floor
  // The readout: green text in the top-left corner.
  int green = 0;
  // The limit on red keeps bright grey from counting, because there red and green are equal.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < kSide; ++x) green += on.At(x, y)[1] > 200 && on.At(x, y)[0] < 150;
  EXPECT_GT(green, 20);

  engine->Step(1 / 60.f);  // the key is up again: the overlay stays
  EXPECT_TRUE(renderer->debugOverlay());
  engine->input().Queue(f3);
  engine->Step(1 / 60.f);
  EXPECT_FALSE(renderer->debugOverlay());
}

TEST(RenderPictureLong, SuspendedAppShowsPlaceholderWithLabelAndCloseBox) {
  SKIP_WITHOUT_GL();
  auto engine = MakeDrawingEngine(320, 180);
  ASSERT_TRUE(engine->scenes()
                  .LoadFromText(R"({"scene": "White", "settings": {"ambient": [1, 1, 1]}, "objects": [
                      {"id": "eye", "components": [{"type": "Camera"}]},
                      {"id": "wall", "position": [0, 0, 2], "scale": [10, 10, 1], "components": [{"type": "MeshRenderer"}]}]})",
                                "white")
                  .ok());
  engine->Step(1 / 60.f);
  // A point near the bottom left corner, away from the label and the close box, where the white
  // wall shows.
  EXPECT_GT(Draw(*engine, 320, 180).Luma(10, 170), 0.9f);

  engine->app().suspendedLabel = "Advertisement";
  // Having a function here is what suspends the app; it may do nothing. Setting it to null further
  // down brings the scene back.
  engine->app().suspendedTick = [](float) {};
  Picture pic = Draw(*engine, 320, 180);
  EXPECT_LT(pic.Luma(10, 170), 0.1f);  // the scene is gone
  platform::Application::Box box = platform::Application::SuspendedCloseBox(320, 180);
  // Two pixels in from the corner, clear of rounding at the box's edge.
  EXPECT_GT(pic.Luma(static_cast<int>(box.x0) + 2, static_cast<int>(box.y0) + 2), 0.7f);
  // Counts columns, not pixels: three rows are tried because a letter need not have a stroke on
  // row 90, but each column adds at most 1.
  int bright = 0;  // the label across the middle
  for (int x = 40; x < 280; ++x)
    bright += pic.Luma(x, 90) > 0.5f || pic.Luma(x, 88) > 0.5f || pic.Luma(x, 92) > 0.5f;
  EXPECT_GT(bright, 20);

  engine->app().suspendedTick = nullptr;
  EXPECT_GT(Draw(*engine, 320, 180).Luma(10, 170), 0.9f);
}

TEST(RenderPictureLong, OnlyEnabledRenderersOfActiveObjectsAreDrawn) {
  SKIP_WITHOUT_GL();
  auto engine = MakeDrawingEngine();
  ASSERT_TRUE(engine->scenes()
                  .LoadFromText(R"({"scene": "Three", "objects": [
                      {"id": "eye", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
                      {"id": "a", "position": [-2, 0, 0], "components": [{"type": "MeshRenderer"}]},
                      {"id": "b", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]},
                      {"id": "c", "position": [2, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "capsule"}]},
                      {"id": "behind", "position": [0, 0, -20], "components": [{"type": "MeshRenderer"}]}]})",
                                "three")
                  .ok());
  engine->Step(1 / 60.f);
  auto* renderer = platform::Renderer::Of(*engine);
  // The counters describe the latest picture, so one has to be drawn before they are read.
  auto drawn = [&] {
    Draw(*engine, 64, 64);
    return renderer->lastFrame().instances;
  };
  EXPECT_EQ(drawn(), 3);  // the one behind the camera is culled
  engine->FindById("b")->SetActive(false);
  EXPECT_EQ(drawn(), 2);
  // Turns off the component alone while its object stays active, unlike the line for b.
  engine->FindById("a")->GetComponent<platform::MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(drawn(), 1);
  engine->Destroy(engine->FindById("c"));
  // Lets the destruction take effect before the next picture is counted.
  engine->Step(1 / 60.f);
  EXPECT_EQ(drawn(), 0);
  engine->FindById("b")->SetActive(true);
  engine->FindById("a")->GetComponent<platform::MeshRenderer>()->SetEnabled(true);
  // Both kinds of switching off can be undone; c was destroyed and stays gone.
  EXPECT_EQ(drawn(), 2);
}

}  // namespace
}  // namespace creak::testing
