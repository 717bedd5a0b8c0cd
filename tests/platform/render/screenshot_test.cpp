// The screenshot capture: a PNG at an integer multiple of the screen size,
// and pictures from a placed viewpoint.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "scenarios/engine/render_fixture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace creak::testing {
namespace {

namespace fs = std::filesystem;

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_GL();
    dir_ = fs::temp_directory_path() / ("creak_shots_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    engine_ = MakeDrawingEngine(160, 90);
    ASSERT_TRUE(engine_->scenes()
                    .LoadFromText(R"({"scene": "Shot", "settings": {"ambient": [1, 1, 1]}, "objects": [
                        {"id": "eye", "components": [{"type": "Camera"}]},
                        {"id": "box", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "color": [0, 0, 1]}]}]})",
                                  "shot")
                    .ok());
    engine_->Step(1 / 60.f);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::unique_ptr<platform::Engine> engine_;
};

TEST_F(Screenshot, PngIsWrittenAtSuperSizeTimesTheScreen) {
  struct Case {
    int superSize, width, height;
  };
  for (Case c : {Case{1, 160, 90}, Case{2, 320, 180}, Case{3, 480, 270}, Case{0, 160, 90}}) {
    SCOPED_TRACE(c.superSize);
    std::string path = (dir_ / ("Screenshot" + std::to_string(c.superSize) + ".png")).string();
    platform::Status s = engine_->app().CaptureScreenshot(path, c.superSize);
    ASSERT_TRUE(s.ok()) << s.message();
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(px, nullptr) << "not a readable PNG";
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    // The blue box sits in the middle of the picture, whatever its size.
    const unsigned char* centre = px + ((h / 2) * w + w / 2) * 3;
    EXPECT_GT(centre[2], 240);
    EXPECT_LT(centre[0], 15);
    const unsigned char* corner = px;
    EXPECT_LT(corner[2], 15);
    stbi_image_free(px);
  }
}

TEST_F(Screenshot, FailuresAreReportedNotThrown) {
  platform::Status missingFolder =
      engine_->app().CaptureScreenshot((dir_ / "no_such_folder" / "shot.png").string(), 1);
  EXPECT_FALSE(missingFolder.ok());
  EXPECT_NE(missingFolder.message().find("shot.png"), std::string::npos) << missingFolder.message();

  platform::Status tooLarge = engine_->app().CaptureScreenshot((dir_ / "huge.png").string(), 1000);
  EXPECT_FALSE(tooLarge.ok());
  EXPECT_FALSE(fs::exists(dir_ / "huge.png"));
}

// A camera looking north at a blue box, a red box to the south behind it
// and a viewpoint turned south: the view shows red where the camera shows
// blue, with the camera's field of view, the hand camera left out.
TEST(ScreenshotViewLong, AViewpointIsDrawnByTheMainCameraFromWhereItStands) {
  SKIP_WITHOUT_GL();
  auto engine = MakeDrawingEngine(64, 64);
  ASSERT_TRUE(engine->scenes()
                  .LoadFromText(R"({"scene": "View", "settings": {"ambient": [1, 1, 1]}, "objects": [
      {"id": "eye", "components": [{"type": "Camera", "fieldOfView": 40}]},
      {"id": "hand", "components": [{"type": "Camera", "depth": 1, "cullingMask": [10]}]},
      {"id": "held", "layer": 10, "position": [0, 0, 1], "scale": [2, 2, 0.1],
       "components": [{"type": "MeshRenderer", "color": [0, 1, 0]}]},
      {"id": "ahead", "position": [0, 0, 4], "components": [{"type": "MeshRenderer", "color": [0, 0, 1]}]},
      {"id": "behind", "position": [0, 0, -4], "scale": [3.2, 1, 1], "components": [{"type": "MeshRenderer", "color": [1, 0, 0]}]},
      {"id": "view_south", "position": [0, 0, 0], "rotation": [0, 180, 0]}]})",
                                "view")
                  .ok());
  engine->Step(1 / 60.f);
  auto* renderer = platform::Renderer::Of(*engine);
  platform::Transform& view = engine->FindById("view_south")->transform();
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(renderer->RenderImageFrom(*engine, 64, 64, view.position(), view.rotation(), rgba).ok());
  auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * 64 + x) * 4]; };
  EXPECT_GT(at(32, 32)[0], 200) << "the box behind is not in the middle";
  EXPECT_LT(at(32, 32)[1], 50) << "the hand camera drew over the view";
  // The red box is 3.2 m wide at 3.5 m from its front: within a 40 degree
  // view (2.55 m across there) it fills the width; with a wider view it
  // would not.
  EXPECT_GT(at(2, 32)[0], 200);
  // The main camera still draws from its own place, the hand camera over it.
  Picture plain = Draw(*engine, 64, 64);
  EXPECT_GT(plain.At(32, 32)[1], 200);

  platform::Engine empty;
  platform::PlatformOptions options;
  platform::Renderer lone(options);
  platform::Status s = lone.RenderImageFrom(empty, 8, 8, {}, {}, rgba);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find("camera"), std::string::npos) << s.message();
}

}  // namespace
}  // namespace creak::testing
