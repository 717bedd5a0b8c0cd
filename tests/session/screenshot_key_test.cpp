// The debug screenshot key: one numbered capture per press of A, into the
// data folder, at the designer's resolution multiplier.

#include "session/screenshot_key.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

struct Capture {
  std::string path;
  int superSize;
};

class ScreenshotKeyTest : public ::testing::Test {
 protected:
  // The running test's name goes into the folder, so tests of this fixture keep separate storage.
  void SetUp() override {
    dir = ::testing::TempDir() + "/creak_screenshot_key_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(t.engine().storage().Init(dir).ok());
    // Stands in for a real capture: it notes the path and multiplier and reports success without
    // writing an image.
    t.engine().app().SetScreenshotHandler([this](const std::string& path, int superSize) {
      captures.push_back({path, superSize});
      return platform::Status::Ok();
    });
    t.Load(R"({"scene": "Shots", "objects": [
      {"id": "shots", "components": [{"type": "Binance", "superSize": 3}]}]})");
  }
  // Only queues the press; a following Step is needed before the component can react.
  void Key(const std::string& name) {
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::Key;
    e.name = name;
    t.engine().input().Queue(e);
  }

  TestEngine t;
  std::string dir;
  std::vector<Capture> captures;
};

TEST_F(ScreenshotKeyTest, EachPressOfATakesTheNextNumberedShot) {
  t.Step(3);
  EXPECT_TRUE(captures.empty());
  Key("a");
  // The second frame matters: a press that fired again on it would add a capture and break the
  // count of two.
  t.Step(2);
  Key("b");
  t.Step(2);
  Key("a");
  t.Step();
  // Stops the test on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(captures.size(), 2u);
  std::string folder = t.engine().storage().persistentDataPath();
  EXPECT_EQ(captures[0].path, folder + "/Screenshot0.png");
  EXPECT_EQ(captures[1].path, folder + "/Screenshot1.png");
  EXPECT_EQ(captures[0].superSize, 3);
  // The counter holds the next number to use, so shots 0 and 1 leave it at 2.
  EXPECT_EQ(t.Object("shots").GetComponent<ScreenshotKey>()->screenshotCounter, 2);
}

}  // namespace
}  // namespace creak::testing
