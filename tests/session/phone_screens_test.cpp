// The level's UI on phone and tablet screens in landscape: 20:9 with a notch
// on either side and a home indicator, 16:9, and 4:3 with rounded corners.
// From the runner's rect dumps: every control and text lies on the screen
// and clear of the safe-area insets, and every touch target is at least
// 110 px (7 mm at 400 dpi) each way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/runner.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

using platform::Value;

constexpr double kMinTouchPixels = 110;  // 7 mm at 400 dpi

struct Screen {
  const char* name;
  int width, height;
  platform::SafeAreaInsets insets;
};

const Screen kScreens[] = {
    {"20:9 notch", 2400, 1080, {100, 0, 100, 60}},
    {"16:9", 1920, 1080, {}},
    {"4:3 corners", 2048, 1536, {40, 40, 40, 40}},
};

// What a player touches, and what a player reads, in a scene file.
struct Controls {
  std::set<std::string> touch, shown;
};

Controls ControlsOf(const std::string& sceneFile) {
  std::ifstream in(sceneFile);
  std::stringstream ss;
  ss << in.rdbuf();
  Value scene;
  EXPECT_TRUE(Value::ParseJson(ss.str(), scene).ok()) << sceneFile;
  Controls c;
  const Value* objects = scene.Find("objects");
  if (!objects) return c;
  for (const Value& o : objects->AsArray()) {
    const Value* comps = o.Find("components");
    if (!comps) continue;
    for (const Value& comp : comps->AsArray()) {
      std::string type = comp.Find("type")->AsString();
      std::string id = o.Find("id")->AsString();
      if (type == "Button" || type == "TouchButton" || type == "Slider" || type == "JoystickControll") {
        c.touch.insert(id);
        c.shown.insert(id);
      } else if (type == "Text") {
        c.shown.insert(id);
      }
    }
  }
  return c;
}

TEST(PhoneScreensTest, ControlsStayOnScreenClearOfTheInsetsAndBigEnoughToTouch) {
  const std::string scenes = std::string(CREAK_SOURCE_DIR) + "/assets/scenes/";
  for (const char* scene : {"Greybox", "MainMenu"}) {
    Controls controls = ControlsOf(scenes + scene + ".json");
    ASSERT_FALSE(controls.touch.empty()) << scene;
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::string(scene) + " on " + screen.name);
      std::string dir = ::testing::TempDir() + "/creak_phone_" + scene + "_" + std::to_string(screen.width);
      std::filesystem::create_directories(dir);
      {
        std::ofstream script(dir + "/rects.txt");
        for (const auto& id : controls.shown) script << "0.1 dump " << id << ".RectTransform.screenRect\n";
      }
      RunOptions o;
      o.headless = true;
      o.scene = scene;
      o.seconds = 0.2f;
      o.inputFile = dir + "/rects.txt";
      o.dataDir = dir + "/data";
      o.screenWidth = screen.width;
      o.screenHeight = screen.height;
      o.safeAreaInsets = screen.insets;
      std::ostringstream out, err;
      ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
      auto dumps = Dumps(out.str());
      const auto& in = screen.insets;
      const double left = in.left, top = in.top, right = screen.width - in.right,
                   bottom = screen.height - in.bottom;
      for (const auto& id : controls.shown) {
        auto it = dumps.find(id + ".RectTransform.screenRect");
        ASSERT_NE(it, dumps.end()) << id << " not dumped:\n" << out.str();
        const auto& r = it->second.at(0).AsArray();
        double x0 = r[0].AsNumber(), y0 = r[1].AsNumber(), x1 = r[2].AsNumber(), y1 = r[3].AsNumber();
        constexpr double kEps = 0.01;
        EXPECT_TRUE(x0 >= left - kEps && y0 >= top - kEps && x1 <= right + kEps && y1 <= bottom + kEps)
            << id << " at [" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << "] leaves the safe area ["
            << left << ", " << top << ", " << right << ", " << bottom << "]";
        if (controls.touch.count(id)) {
          EXPECT_TRUE(x1 - x0 >= kMinTouchPixels && y1 - y0 >= kMinTouchPixels)
              << id << " is " << x1 - x0 << " x " << y1 - y0 << " px";
        }
      }
    }
  }
}

}  // namespace
}  // namespace creak::testing
