// The null renderer, which a headless engine installed without drawing
// gets: pictures are refused with the reason, and no GL driver is loaded,
// shadowed and flickering lights and placed viewpoints included.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

TEST(NullRenderer, RefusesEveryPictureAndLoadsNoGlDriver) {
  const bool driverBefore = GlDriverLoaded();
  TestEngine t;  // headless, not drawing
  t.Load(R"({"scene": "Lit", "objects": [
      {"id": "eye", "components": [{"type": "Camera"}, {"type": "Light", "kind": "point", "range": 5}]},
      {"id": "lamp", "components": [{"type": "Light", "kind": "spot", "range": 5, "shadows": true, "flicker": 1}]},
      {"id": "box", "position": [0, 0, 3], "components": [{"type": "MeshRenderer"}]}]})");
  t.Step();
  platform::Renderer* renderer = platform::Renderer::Of(t.engine());
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->backend(), platform::RenderBackend::Null);
  EXPECT_EQ(renderer->screenWidth(), 1280);  // the headless screen all the same
  EXPECT_EQ(renderer->screenHeight(), 720);

  std::vector<uint8_t> rgba;
  platform::Status picture = renderer->RenderImage(t.engine(), 16, 16, rgba);
  EXPECT_FALSE(picture.ok());
  EXPECT_NE(picture.message().find("nothing is drawn"), std::string::npos) << picture.message();

  EXPECT_FALSE(renderer->RenderImageFrom(t.engine(), 16, 16, {0, 1, 0}, {}, rgba).ok());
  EXPECT_EQ(renderer->lastFrame().shadowLayers, 0);

  std::string path = ::testing::TempDir() + "/creak_null_shot_" + std::to_string(::getpid()) + ".png";
  platform::Status shot = t->app().CaptureScreenshot(path, 1);
  EXPECT_FALSE(shot.ok());
  EXPECT_NE(shot.message().find(path), std::string::npos) << shot.message();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(renderer->SaveScreenshotFrom(t.engine(), path, {0, 1, 0}, {}).ok());
  EXPECT_FALSE(std::filesystem::exists(path));

  if (!driverBefore) {
    EXPECT_FALSE(GlDriverLoaded());
  }
}

}  // namespace
}  // namespace creak::testing
