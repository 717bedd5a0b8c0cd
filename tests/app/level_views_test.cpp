// The levels' placed viewpoints: every object whose id starts "view_" in a
// scene under assets/scenes (view_<room>) gives a picture of its room from
// where it stands, as `screenshot FILE VIEW_ID` takes it, and none of them
// is black.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/value.h"
#include "platform/render/renderer.h"
#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

namespace fs = std::filesystem;

// Finds the viewpoints by reading the scene files as plain JSON, then draws from each one in a
// real engine. ScenesWithViews keeps a scene's text beside its view ids, and the test loads that
// same text, so the ids looked up belong to the scene that is running. The path serves as the
// scene's name in loading and in failure messages.
struct LevelViews {
  std::string path, text;
  std::vector<std::string> views;
};

std::vector<LevelViews> ScenesWithViews() {
  std::vector<LevelViews> out;
  for (const auto& entry : fs::directory_iterator(fs::path(CREAK_SOURCE_DIR) / "assets" / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    LevelViews level{entry.path().string(), ss.str(), {}};
    platform::Value scene;
    // A file that does not parse, or has no array of objects, is passed over here, since this
    // function only gathers viewpoints.
    if (!platform::Value::ParseJson(level.text, scene).ok()) continue;
    const platform::Value* objects = scene.Find("objects");
    if (!objects || !objects->IsArray()) continue;
    for (const platform::Value& o : objects->AsArray()) {
      const platform::Value* id = o.Find("id");
      // Searching backwards from position 0 can match only at the start: "view_hall" counts,
      // "my_view_hall" does not.
      if (id && id->IsString() && id->AsString().rfind("view_", 0) == 0)
        level.views.push_back(id->AsString());
    }
    if (!level.views.empty()) out.push_back(std::move(level));
  }
  return out;
}

TEST(LevelViewsLong, EveryRoomsViewpointGivesAPictureOfTheRoom) {
  std::vector<LevelViews> levels = ScenesWithViews();
  if (levels.empty()) GTEST_SKIP() << "no level under assets/scenes has view_ objects yet";
  SKIP_WITHOUT_GL();
  for (const LevelViews& level : levels) {
    SCOPED_TRACE(level.path);
    auto engine = MakeDrawingEngine(160, 90);
    ASSERT_TRUE(engine->scenes().LoadFromText(level.text, level.path).ok());
    // One frame runs before the first picture and none between pictures, so the views of a level
    // all show the same moment.
    engine->Step(1 / 60.f);
    auto* renderer = platform::Renderer::Of(*engine);
    for (const std::string& id : level.views) {
      SCOPED_TRACE(id);
      platform::GameObject* view = engine->FindById(id);
      ASSERT_NE(view, nullptr);
      Picture pic;
      pic.width = 160, pic.height = 90;
      platform::Status s = renderer->RenderImageFrom(*engine, 160, 90, view->transform().position(),
                                                     view->transform().rotation(), pic.rgba);
      ASSERT_TRUE(s.ok()) << s.message();
      // The mean is taken over the whole picture, so a few lit pixels in a dark frame do not pass.
      EXPECT_GT(pic.MeanLuma(0, 0, 160, 90), 0.01f) << "a black picture: the view sees no lit room";
    }
  }
}

}  // namespace
}  // namespace creak::testing
