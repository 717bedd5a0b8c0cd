// The Greybox level: it loads with every object the scripts name, a
// scripted run through the headless runner, and its two obstacles (the low
// passage and the drop from the landing) do what they are there for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/runner.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/touch_button.h"
#include "scenarios/greybox_level.h"
#include "scenarios/session_test_util.h"

namespace creak::testing {
namespace {

using platform::Value;
using platform::Vec3;

// Gives an empty directory: whatever an earlier run left there is deleted, so old saved data
// cannot reach the new run. Each test needs its own name, or one would wipe another's files.
std::string TempDir(const std::string& name) {
  std::string d = ::testing::TempDir() + "/" + name;
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

TEST(GreyboxTest, LoadsWithTheIdsScriptsUse) {
  TestEngine t;
  platform::Status s = LoadGreyboxLevel(t.engine());
  ASSERT_TRUE(s.ok()) << s.message();
  struct Want {
    const char* id;
    const char* component;  // "" = any object
  };
  const Want wants[] = {
      {"game", "GameControll"},
      {"player", "PlayerController"},
      {"player_camera", "Animation"},
      {"player_spawn", ""},
      {"enemy_spawn", ""},
      {"enemy", "Enemy"},
      {"pause_panel", ""},
      {"game_over_panel", ""},
      {"win_panel", ""},
      {"controls_panel", ""},
      {"volume_slider", "Slider"},
      {"sensitivity_slider", "Slider"},
      {"btn_ads", "Button"},
      {"promo_1", ""},
      {"promo_2", ""},
      {"fade_screen", "Animation"},
      {"blood_screen", "Animation"},
      {"lives_screen", "Animation"},
      {"stick", "JoystickControll"},
      {"look_pad", "LookPad"},
      {"btn_interact", "TouchButton"},
      {"btn_crouch", "TouchButton"},
      {"btn_drop", "TouchButton"},
      {"btn_unhide", "TouchButton"},
      {"btn_pause", "TouchButton"},
      {"image_stand", "Image"},
      {"image_crouch", "Image"},
      {"danger_ambient", "AudioSource"},
      {"wardrobe", "HidePlace"},
      {"items", "ItemsDatabase"},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(w.id);
    platform::GameObject* o = t.engine().FindById(w.id);
    ASSERT_NE(o, nullptr);
    // An empty component name starts with the terminating zero, so for those ids only the object's
    // existence is checked.
    if (*w.component) {
      EXPECT_NE(o->GetComponentByTypeName(w.component), nullptr);
    }
  }
  EXPECT_EQ(t.engine().FindById("player")->tag(), "Player");
  EXPECT_EQ(t.engine().FindById("enemy")->tag(), "Enemy");
  // Counting catches both faults: a missing button reads as 0 and a doubled one as 2.
  std::map<std::string, int> buttons;
  for (auto* b : t.engine().FindObjectsOfType<platform::TouchButton>(true)) ++buttons[b->buttonName];
  for (const char* name : {"Interact", "Crouch", "Drop", "Unhide", "Pause"})
    EXPECT_EQ(buttons[name], 1) << name;
}

TEST(GreyboxTest, ScriptedRunThroughTheLowPassage) {
  std::string dir = TempDir("creak_greybox_run");
  // Each script line is a time in seconds, then a command. The axes hold their value until set
  // back to 0, so the gaps between lines are walking times: sideways from 3.3 to 4.57 is 1.27 s,
  // about 3.8 m at 3 m/s, which lines the player up with the duct.
  std::ofstream(dir + "/run.txt") << R"(# start, the duct that only a crouching player enters, pause
0.5  dump player.PlayerController.locked
0.5  dump lives_text.Text.text
3.2  dump player.PlayerController.locked
3.3  axis Horizontal 1
4.57 axis Horizontal 0
4.57 axis Vertical 1
7.5  axis Vertical 0
7.5  dump player.Transform.position
7.6  press Crouch
7.9  dump player.PlayerController.crouch
7.9  axis Vertical 1
10.9 axis Vertical 0
10.9 dump player.Transform.position
11.0 press Crouch
11.4 dump player.PlayerController.crouch
# Paused, game time stands still: the resume click is due just after the press.
11.5 press Pause
11.5 dump game.GameControll.paused
11.51 click btn_resume
11.51 dump game.GameControll.paused
)";
  RunOptions o;
  o.headless = true;
  o.scene = "Greybox";
  // Must outlast the last script line at 11.51, or the final dumps would be missing.
  o.seconds = 12.0f;
  o.inputFile = dir + "/run.txt";
  o.dataDir = dir + "/data";
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  // Groups the dumped values by their object.Component.field path in the order they were taken, so
  // index 0 is the earlier dump and 1 the later.
  auto d = Dumps(out.str());

  ASSERT_EQ(d["player.PlayerController.locked"].size(), 2u) << out.str();
  EXPECT_TRUE(d["player.PlayerController.locked"][0].AsBool());
  EXPECT_EQ(d["lives_text.Text.text"][0].AsString(), "3");
  EXPECT_FALSE(d["player.PlayerController.locked"][1].AsBool());

  auto pos = d["player.Transform.position"];
  ASSERT_EQ(pos.size(), 2u);
  // Index 2 is z. Unhindered, the 2.93 s walk from z -2.5 would reach about 6.3, so a value under
  // 4.8 shows that the duct's entrance stopped the standing player.
  float standingZ = static_cast<float>(pos[0].AsArray()[2].AsNumber());
  EXPECT_NEAR(pos[0].AsArray()[0].AsNumber(), 3.8, 0.05) << "not in front of the duct";
  EXPECT_LT(standingZ, 4.8f) << "walked into the duct standing";
  EXPECT_GT(standingZ, 4.0f);
  EXPECT_GT(pos[1].AsArray()[2].AsNumber(), 8.0) << "the crouched player did not get into the duct";

  auto crouch = d["player.PlayerController.crouch"];
  ASSERT_EQ(crouch.size(), 2u);
  EXPECT_TRUE(crouch[0].AsBool());
  // The second Crouch press came inside the duct, so the player has to stay crouched despite it.
  EXPECT_TRUE(crouch[1].AsBool()) << "stood up under the duct's ceiling";

  auto paused = d["game.GameControll.paused"];
  ASSERT_EQ(paused.size(), 2u);
  EXPECT_TRUE(paused[0].AsBool());
  EXPECT_FALSE(paused[1].AsBool());
}

// The last number on a pointer line is the pointer's id; stick, look pad and crouch button each
// get their own. The stick is held from 3.3 to 4.3 and the position is read at 4.4, after the
// release, so the distance covers exactly that one second.
TEST(GreyboxTest, TouchControlsDriveThePlayer) {
  std::string dir = TempDir("creak_greybox_touch");
  // Screen pixels on 1280 x 720: the stick's centre is at (180, 540), the
  // crouch button at (990, 630), the look pad everywhere else.
  std::ofstream(dir + "/touch.txt") << R"(3.3 pointer down 180 540 0
3.3  pointer drag 180 430 0
3.4  dump stick.JoystickControll.inputVector
4.3  pointer up 180 430 0
4.4  dump player.Transform.position
4.4  dump stick.JoystickControll.inputVector
4.5  pointer down 640 300 1
4.52 pointer drag 700 300 1
4.54 pointer up 700 300 1
4.6  dump player.Transform.rotation
4.7  pointer down 990 630 2
4.72 pointer up 990 630 2
5.2  dump player.PlayerController.crouch
5.2  dump image_crouch.Image.enabled
)";
  RunOptions o;
  o.headless = true;
  o.scene = "Greybox";
  o.seconds = 5.5f;
  o.inputFile = dir + "/touch.txt";
  o.dataDir = dir + "/data";
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
  auto d = Dumps(out.str());
  auto stick = d["stick.JoystickControll.inputVector"];
  ASSERT_EQ(stick.size(), 2u) << out.str();
  EXPECT_EQ(stick[0].ToJson(), "[0.0,0.5]");  // 110 of the stick's 220 up
  EXPECT_EQ(stick[1].ToJson(), "[0.0,0.0]");
  // One second at half tilt: half the walking speed.
  EXPECT_NEAR(d["player.Transform.position"][0].AsArray()[2].AsNumber(), -2.5 + 1.5, 0.05);
  // A 60-pixel swipe in one frame: 60 x 60 x 0.0025 = 9 on the axis, 15 degrees at sensitivity 50.
  EXPECT_NEAR(d["player.Transform.rotation"][0].AsArray()[1].AsNumber(), 15, 0.1);
  EXPECT_TRUE(d["player.PlayerController.crouch"][0].AsBool());
  EXPECT_TRUE(d["image_crouch.Image.enabled"][0].AsBool());
}

// The level start's fade clears the screen once: the first respawn comes
// while it is still clearing and must not start a second reveal from black.
TEST(GreyboxTest, TheStartFadeClearsWithoutAFlashToBlack) {
  TestEngine t;
  t.engine().prefs().OpenInMemory();
  ASSERT_TRUE(LoadGreyboxLevel(t.engine()).ok());
  const platform::Image* fade = t.Object("fade_screen").GetComponent<platform::Image>();
  PlayerController* player = t.Object("player").GetComponent<PlayerController>();
  // Starts from the alpha right after loading; each frame may then only hold or lower it, with
  // 1e-4 of slack for rounding.
  float last = fade->color.a;
  bool played = false;
  // Six seconds at 60 frames a second, long enough to pass the lives screen and the moment the
  // player is freed.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    t.Step();
    const float a = fade->color.a;
    EXPECT_LE(a, last + 1e-4f) << "the screen darkened again at frame " << frame;
    last = a;
    // Latches once the player is unlocked. Without it the test could pass on a run that never got
    // as far as play.
    played = played || !player->locked;
  }
  EXPECT_TRUE(played) << "the player was never freed";
  EXPECT_FLOAT_EQ(last, 0.0f) << "the screen did not clear";
}

// Walks through the loaded level with the enemy disabled. SetUp runs past the lives screen and
// insists that the player is unlocked, since the walks rely on axis input moving the player. Tests
// then Place the player, hold an axis and look at where the walk ended.
class GreyboxLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().prefs().OpenInMemory();
    platform::Status s = LoadGreyboxLevel(t.engine());
    ASSERT_TRUE(s.ok()) << s.message();
    // The enemy stays out of these walks.
    t.Object("enemy").GetComponent<Enemy>()->SetEnabled(false);
    t.Run(3.1f);
    player = t.Object("player").GetComponent<PlayerController>();
    ASSERT_FALSE(player->locked);
  }
  // Callers pass y as the floor's height plus 0.91, where the player's origin rests when standing.
  // Yaw 0 faces +z and 90 faces +x.
  void Place(Vec3 p, float yaw) {
    t.Object("player").transform().SetPosition(p);
    t.Object("player").transform().SetEulerAngles({0, yaw, 0});
  }
  // The value stays in force over the following frames until it is set again, so each walk ends
  // with a call that passes 0.
  void Axis(const char* name, float v) { t.engine().input().SetAxisSource(name, "test", v); }
  Vec3 Pos() { return t.Object("player").transform().position(); }

  TestEngine t;
  PlayerController* player = nullptr;
};

TEST_F(GreyboxLevelTest, TheDropFromTheLandingBreaksTheLegs) {
  Place({-3, 3.5f + 0.91f, 24}, 90);  // on the landing, facing its open east edge
  // Lets the player settle, so the height check below proves there is floor underfoot before the
  // walk.
  t.Step(10);
  ASSERT_NEAR(Pos().y, 4.41, 0.05) << "not standing on the landing";
  Axis("Vertical", 1);
  // Walks until the fall locks movement, for at most 180 frames (3 s), so a player who never falls
  // fails the test and does not hang it.
  for (int i = 0; i < 180 && !player->lockedMovement; ++i) t.Step();
  Axis("Vertical", 0);
  EXPECT_TRUE(player->lockedMovement);
  EXPECT_TRUE(player->crouch);
  EXPECT_LT(Pos().y, 1.0f);
  // The start was x -3, so the player has gone more than 2 m east, over the edge.
  EXPECT_GT(Pos().x, -1.0f);
}

TEST_F(GreyboxLevelTest, TheStairsLeadUpToTheLanding) {
  Place({-5, 0.91f, 15.6f}, 0);  // at the foot of the stairs, facing up them
  Axis("Vertical", 1);
  t.Run(3.0f);
  Axis("Vertical", 0);
  // Standing on the landing puts y at 4.41, so 4.3 is reached only at the top.
  EXPECT_GT(Pos().y, 4.3f) << "did not climb the stairs";
  EXPECT_GT(Pos().z, 22.3f);
  EXPECT_FALSE(player->lockedMovement);
}

TEST_F(GreyboxLevelTest, TheCorridorLeadsFromRoomAToRoomB) {
  Place({0, 0.91f, 3.5f}, 0);
  Axis("Vertical", 1);
  // At 3 m/s, 4.5 s cover 13.5 m, from z 3.5 to 17; the limit of 16 leaves a metre to spare.
  t.Run(4.5f);
  Axis("Vertical", 0);
  EXPECT_GT(Pos().z, 16.0f) << "the corridor is blocked";
}

// The walk's head bob: the view dips at each footstep and sways out over
// the foot that lands, one step every 0.6 to 1.5 m; standing, it rests.
TEST_F(GreyboxLevelTest, TheWalkBobsTheHeadInStepWithTheFootsteps) {
  Place({-2, 0.91f, -4}, 0);  // room A's west half, a clear walk north
  const platform::Transform& view = t.Object("player_view").transform();
  struct Step {
    Vec3 view, body;
    bool footstep;
  };
  std::vector<Step> steps;
  ReportRecorder reports(t);
  Axis("Vertical", 1);
  // 150 frames are 2.5 s, about 7.5 m of walking. Even at the longest allowed stride of 1.5 m that
  // gives the four footsteps required below.
  for (int frame = 0; frame < 150; ++frame) {
    // Cleared before each step, so a sound found afterwards belongs to this very frame and its
    // view position.
    reports.Clear();
    t.Step();
    bool footstep = false;
    // rfind with position 0 matches only at the start of the name, so any sound beginning with
    // "footstep" counts.
    for (const Value& s : reports.Of("sound")) footstep = footstep || s.AsString().rfind("footstep", 0) == 0;
    steps.push_back({view.localPosition(), Pos(), footstep});
  }
  Axis("Vertical", 0);
  // The highest point starts below any expected bob, so it becomes the true maximum even if the
  // view never rises to 0.
  float lowest = 0, highest = -1, left = 0, right = 0;
  for (const Step& s : steps) {
    lowest = std::min(lowest, s.view.y);
    highest = std::max(highest, s.view.y);
    left = std::min(left, s.view.x);
    right = std::max(right, s.view.x);
  }
  EXPECT_GT(highest - lowest, 0.02f) << "no vertical bob";
  EXPECT_LT(highest - lowest, 0.06f);
  EXPECT_GT(right - left, 0.02f) << "no sideways sway";
  EXPECT_LT(right - left, 0.06f);
  std::vector<const Step*> footsteps;
  for (const Step& s : steps)
    if (s.footstep) footsteps.push_back(&s);
  ASSERT_GE(footsteps.size(), 4u);
  for (size_t i = 0; i < footsteps.size(); ++i) {
    SCOPED_TRACE(i);
    // The lowest point is negative, so nine tenths of it lies slightly higher: for a low of -0.04
    // the footstep must be below -0.036.
    EXPECT_LT(footsteps[i]->view.y, lowest * 0.9f) << "the footstep is not the view's low point";
    if (i == 0) continue;
    // The product is negative only when the two sways lie on opposite sides of the centre.
    EXPECT_LT(footsteps[i]->view.x * footsteps[i - 1]->view.x, 0) << "the sway does not follow the feet";
    const float stride = Distance(footsteps[i]->body, footsteps[i - 1]->body);
    EXPECT_GT(stride, 0.6f);
    EXPECT_LT(stride, 1.5f) << "steps too long for a walk";
  }
  // Drops the walk's last reports, so any sound found after the second of standing was made while
  // standing.
  reports.Clear();
  t.Run(1.0f);
  EXPECT_FLOAT_EQ(view.localPosition().x, 0);
  EXPECT_LT(std::abs(view.localPosition().y), 0.02f);
  EXPECT_TRUE(reports.Of("sound").empty());
}

// Hidden in the wardrobe with its door shut, the player's eye is level with
// the slit in the door and looks out through it.
TEST_F(GreyboxLevelTest, TheWardrobesInsideViewLooksOutThroughTheSlitInItsDoor) {
  Place({-3, 0.91f, -3.5f}, 270);
  t.Object("wardrobe").GetComponent<HidePlace>()->Interact();
  t.Run(1.0f);  // the door shuts in 0.4 s
  ASSERT_TRUE(player->hidePlace);
  ASSERT_LT(
      platform::Angle(t.Object("wardrobe_hinge").transform().localRotation(), platform::Quat::Identity()),
      0.5f);
  const platform::Transform& eye = t.Object("player_view").transform();
  const platform::Transform& low = t.Object("wardrobe_door_low").transform();
  const platform::Transform& high = t.Object("wardrobe_door").transform();
  // The door's parts are boxes centred on their position, so an edge is the centre plus or minus
  // half the height. This mixes world position with local scale and holds only while the parents
  // are unscaled.
  const float slitBottom = low.position().y + low.localScale().y / 2;
  const float slitTop = high.position().y - high.localScale().y / 2;
  EXPECT_GT(eye.position().y, slitBottom);
  EXPECT_LT(eye.position().y, slitTop);
  EXPECT_GT(slitTop - slitBottom, 0.05f);
  // Straight ahead, the view meets the door's plane within the door's width.
  const Vec3 forward = eye.forward();
  // Also keeps the division by forward.x below well away from zero.
  ASSERT_GT(forward.x, 0.9f) << "not facing the door";
  const float doorX = high.position().x;
  // Distance along the view ray to the plane x = doorX. With the eye 0.5 m short of the door and
  // forward.x at 1, it is 0.5.
  const float along = (doorX - eye.position().x) / forward.x;
  const Vec3 through = eye.position() + forward * along;
  EXPECT_GT(along, 0.3f);
  // The tolerance is half the door's width less 0.1, so the ray must pass at least 0.1 m inside
  // either side edge.
  EXPECT_NEAR(through.z, high.position().z, high.localScale().z / 2 - 0.1f);
}

}  // namespace
}  // namespace creak::testing
