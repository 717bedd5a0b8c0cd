// The whole catch in the open, in the Greybox level through the headless
// runner: the player walks from room A up the corridor into the enemy's
// view; it sees, chases and grabs, turns the player's camera, strikes; the
// blow lands, the screen fades, the lives screen shows one life less, and
// both are back at their spawn points.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/runner.h"
#include "platform/math/quat.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {
namespace {

using platform::Value;
using platform::Vec3;

const char* kScene = "Greybox";

std::string TempDir(const std::string& name) {
  std::string d = ::testing::TempDir() + "/" + name + "_" + std::to_string(::getpid());
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

Vec3 AsVec3(const Value& v) {
  const auto& a = v.AsArray();
  return {static_cast<float>(a[0].AsNumber()), static_cast<float>(a[1].AsNumber()),
          static_cast<float>(a[2].AsNumber())};
}

// The runner's output lines: dumps by path (in time order) and sounds.
struct RunLines {
  std::map<std::string, std::vector<std::pair<double, Value>>> dumps;
  std::vector<std::pair<double, std::string>> sounds;

  explicit RunLines(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      Value v;
      if (!Value::ParseJson(line, v).ok()) continue;
      double t = v.Find("t")->AsNumber();
      if (const Value* path = v.Find("path")) dumps[path->AsString()].push_back({t, *v.Find("value")});
      if (const Value* s = v.Find("sound")) sounds.push_back({t, s->AsString()});
    }
  }
  /// Time of the first dump of `path` that satisfies `pred`, at or after `from`.
  template <class P>
  std::optional<double> First(const std::string& path, P pred, double from = 0) const {
    auto it = dumps.find(path);
    if (it == dumps.end()) return std::nullopt;
    for (const auto& [t, v] : it->second)
      if (t >= from && pred(v)) return t;
    return std::nullopt;
  }
  const Value* At(const std::string& path, double t) const {
    auto it = dumps.find(path);
    if (it == dumps.end()) return nullptr;
    for (const auto& [when, v] : it->second)
      if (std::abs(when - t) < 1e-3) return &v;
    return nullptr;
  }
  std::optional<double> Sound(const std::string& clip) const {
    for (const auto& [t, s] : sounds)
      if (s == clip) return t;
    return std::nullopt;
  }
};

TEST(GreyboxCatchTest, PlayerWhoWalksIntoTheEnemysViewIsCaughtAndRespawned) {
  std::string dir = TempDir("creak_greybox_catch");
  std::ostringstream script;
  // Round the table in room A, then straight up the corridor into the hall.
  script << "3.2  axis Horizontal -1\n"
            "3.55 axis Horizontal 0\n"
            "3.55 axis Vertical 1\n"
            "5.55 axis Vertical 0\n"
            "5.55 axis Horizontal 1\n"
            "5.9  axis Horizontal 0\n"
            "5.9  axis Vertical 1\n";
  // Every tenth of a second, what the player and a watcher would see.
  const char* watched[] = {"enemy.Enemy.seePlayer",
                           "enemy.Enemy.catchStage",
                           "enemy.Animator.currentState",
                           "enemy.Transform.position",
                           "enemy_head.Transform.position",
                           "player_camera.Transform.position",
                           "player_camera.Transform.rotation",
                           "player.Transform.position",
                           "player.PlayerController.locked",
                           "blood_screen.Animation.playing",
                           "fade_screen.Animation.playing",
                           "lives_screen",
                           "lives_text.Text.text",
                           "game.GameControll.lifeCount"};
  for (int i = 1; i <= 300; ++i)
    for (const char* w : watched) script << i * 0.1 << " dump " << w << "\n";
  std::ofstream(dir + "/catch.txt") << script.str();

  RunOptions o;
  o.headless = true;
  o.scene = kScene;
  o.seconds = 30.5f;
  o.seed = 1;
  o.inputFile = dir + "/catch.txt";
  o.dataDir = dir + "/data";
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  RunLines run(out.str());

  // The walk clip's footsteps, never its first clip.
  EXPECT_TRUE(run.Sound("enemy_step_1") || run.Sound("enemy_step_2"));
  EXPECT_FALSE(run.Sound("enemy_step_0"));

  // Seen, chased, grabbed.
  auto seen = run.First("enemy.Enemy.seePlayer", [](const Value& v) { return v.AsBool(); });
  ASSERT_TRUE(seen) << "the enemy never saw the player";
  auto grab = run.Sound("catch");
  ASSERT_TRUE(grab) << "no catch";
  EXPECT_GT(*grab, *seen);
  auto struck = run.First("enemy.Enemy.catchStage", [](const Value& v) { return v.AsInt() == 2; });
  ASSERT_TRUE(struck);
  EXPECT_GE(*struck + 0.1, *grab);
  // At the strike the camera looks straight at the enemy's head.
  const Value* camRot = run.At("player_camera.Transform.rotation", *struck);
  const Value* camPos = run.At("player_camera.Transform.position", *struck);
  const Value* headPos = run.At("enemy_head.Transform.position", *struck);
  ASSERT_TRUE(camRot && camPos && headPos);
  Vec3 forward = platform::Quat::Euler(AsVec3(*camRot)) * Vec3::Forward();
  EXPECT_LT(platform::Angle(forward, AsVec3(*headPos) - AsVec3(*camPos)), 1.0f);
  EXPECT_EQ(run.At("enemy.Animator.currentState", *struck)->AsString(), "Hit0");
  EXPECT_TRUE(run.At("player.PlayerController.locked", *struck)->AsBool());

  // The blow lands from the hit clip, with the blood overlay.
  auto blow = run.Sound("hit");
  ASSERT_TRUE(blow) << "the blow never landed";
  EXPECT_GT(*blow, *struck - 0.1);
  EXPECT_LT(*blow, *struck + 1.5);
  EXPECT_TRUE(run.First(
      "blood_screen.Animation.playing", [](const Value& v) { return v.AsString() == "BloodFade"; }, *blow));

  // Three seconds after the strike the fade covers the screen.
  auto fade = run.First(
      "fade_screen.Animation.playing", [](const Value& v) { return v.AsString() == "FadeIn"; }, *struck);
  ASSERT_TRUE(fade);
  EXPECT_NEAR(*fade - *struck, 3.0, 0.25);

  // The lives screen shows one life less.
  auto lives = run.First(
      "lives_text.Text.text", [](const Value& v) { return v.AsString() == "2"; }, *fade);
  ASSERT_TRUE(lives);
  EXPECT_TRUE(run.At("lives_screen", *lives)->Find("active")->AsBool());
  EXPECT_EQ(run.At("game.GameControll.lifeCount", *lives)->AsInt(), 2);

  // Respawned: free again, both at their spawn points, the catch over.
  auto freed = run.First(
      "player.PlayerController.locked", [](const Value& v) { return !v.AsBool(); }, *lives);
  ASSERT_TRUE(freed) << "no respawn";
  EXPECT_LT(Distance(AsVec3(*run.At("player.Transform.position", *freed)), {0, 0.91f, -2.5f}), 0.5f);
  EXPECT_LT(Distance(AsVec3(*run.At("enemy.Transform.position", *freed)), {3, 0, 24}), 0.5f);
  EXPECT_EQ(run.At("enemy.Enemy.catchStage", *freed)->AsInt(), 0);
}

}  // namespace
}  // namespace creak::testing
