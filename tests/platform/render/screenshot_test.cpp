// The screenshot capture: a PNG at an integer multiple of the screen size.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace creak::testing
