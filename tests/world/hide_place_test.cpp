// Hide places: entering puts the player inside with limited looking,
// leaving puts it outside with free looking; clips and sounds are optional.

#include "world/hide_place.h"

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "scenarios/session_test_util.h"

namespace creak::testing {
namespace {

using platform::InputEvent;
using platform::Vec2;
using platform::Vec3;

// A bed facing back along -Z (yaw 180) at (4, 0, 4), and a chest with
// neither clips nor sounds.
constexpr const char* kBed = R"({"id": "bed", "position": [4, 0.3, 4], "components": [
  {"type": "Animation", "clips": [{"name": "LidClose", "length": 0.5}, {"name": "LidOpen", "length": 0.5}]},
  {"type": "HidePlace", "hidePlaceType": "bed",
   "enterPlace": {"object": "bed_in"}, "outPlace": {"object": "bed_out"},
   "clampCameraX": [-60, 60], "clampCameraY": [-20, 30],
   "hideSound": "door_close", "unhideSound": "door_open",
   "hidePlaceAnimation": {"object": "bed", "component": "Animation"},
   "hidePlaceHideAnimationName": "LidClose", "hidePlaceUnhideAnimationName": "LidOpen"}]})";
// The spot inside, the spot outside and the bed itself all differ in position, and the two spots
// differ in yaw (180 against 270), so the checks can tell which transform the player was given.
constexpr const char* kBedIn = R"({"id": "bed_in", "position": [4, 0.6, 4], "rotation": [0, 180, 0]})";
constexpr const char* kBedOut = R"({"id": "bed_out", "position": [2.5, 0.91, 4], "rotation": [0, 270, 0]})";
// The type is a number here and a name on the bed, so both forms go through loading. With no
// clampCamera fields either, the chest falls back to the component's own limits.
constexpr const char* kChest = R"({"id": "chest", "position": [-4, 0.3, 4], "components": [
  {"type": "HidePlace", "hidePlaceType": 1,
   "enterPlace": {"object": "chest_in"}, "outPlace": {"object": "chest_out"}}]})";
constexpr const char* kChestIn = R"({"id": "chest_in", "position": [-4, 0.6, 4], "rotation": [0, 90, 0]})";
constexpr const char* kChestOut = R"({"id": "chest_out", "position": [-4, 0.91, 2]})";

// Puts both hide places into the level before it loads. Loading waits for Play, so a test calls
// that first and only then looks up places or the player.
class HidePlaceTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* o : {kBed, kBedIn, kBedOut, kChest, kChestIn, kChestOut}) level.Add(o);
  }
  void Play() {
    Load();
    RunUntil(3.1);
  }
  HidePlace* place(const char* id) { return t.Object(id).GetComponent<HidePlace>(); }
  Vec3 Pos() { return t.Object("player").transform().position(); }
  float Yaw() { return t.Object("player").transform().eulerAngles().y; }
  std::vector<platform::Value> Sounds(const ReportRecorder& r) { return r.Of("sound"); }
};

TEST_F(HidePlaceTest, EnteringABedPutsThePlayerInsideWithLimitedLooking) {
  Play();
  // Recording starts after Play, so what loading reports cannot upset the count of one sound or
  // the look at the first report below.
  ReportRecorder reports;
  place("bed")->Interact();
  PlayerController* p = player();
  // No frame is stepped between Interact and these checks: entering has to take full effect within
  // the call.
  EXPECT_EQ(p->hidePlace.Get(), place("bed"));
  EXPECT_TRUE(p->crouch);
  EXPECT_TRUE(p->lockedMovement);
  EXPECT_LT(Distance(Pos(), Vec3(4, 0.6f, 4)), 1e-4f);
  EXPECT_NEAR(Yaw(), 180, 0.01);
  EXPECT_TRUE(p->clampByY);
  // The yaw limits are absolute, the place's offsets added to the heading of bed_in: 180 - 60 =
  // 120 and 180 + 60 = 240. The pitch limits below are taken as given, with no heading added.
  EXPECT_NEAR(p->clampYaxis.x, 120, 1e-3);
  EXPECT_NEAR(p->clampYaxis.y, 240, 1e-3);
  EXPECT_EQ(p->clampXaxis, (Vec2{-20, 30}));
  EXPECT_EQ(Playing("bed"), "LidClose");
  auto sounds = reports.Of("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].AsString(), "door_close");
  // The sound comes from the bed's own position, 0.3 high, not from the spot inside at 0.6.
  EXPECT_EQ(reports.all()[0].Find("at")->ToJson(), "[4.0,0.3,4.0]");

  // Hidden, the view starts at the place's heading and turns to its limits.
  t.Step(10);
  EXPECT_NEAR(Yaw(), 180, 0.01);
  EXPECT_LT(Distance(Pos(), Vec3(4, 0.6f, 4)), 1e-4f) << "the hidden player moved";
  // An axis source keeps its value from frame to frame, so 90 frames push the view against both
  // upper limits, yaw 240 and pitch 30, where it must stop.
  t.engine().input().SetAxisSource("Mouse X", "test", 1);
  t.engine().input().SetAxisSource("Mouse Y", "test", 1);
  t.Step(90);
  EXPECT_NEAR(Yaw(), 240, 0.01);
  EXPECT_FLOAT_EQ(p->pitchAngle, 30);
}

TEST_F(HidePlaceTest, UnhideButtonBringsThePlayerOutWithFreeLooking) {
  Play();
  place("bed")->Interact();
  t.Step(5);
  // Made after entering, so the closing sound is not counted with the opening one.
  ReportRecorder reports;
  // The queued press is handled in the next Step, unlike the direct calls to Interact.
  Queue(InputEvent::Kind::Press, "Unhide");
  t.Step();
  PlayerController* p = player();
  EXPECT_FALSE(p->hidePlace);
  EXPECT_FALSE(p->clampByY);
  EXPECT_EQ(p->clampXaxis, (Vec2{-90, 90}));
  EXPECT_FALSE(p->crouch);
  EXPECT_FALSE(p->lockedMovement);
  // Looser than the check on entering, because a whole frame has run with the player free to move.
  EXPECT_LT(Distance(Pos(), Vec3(2.5f, 0.91f, 4)), 0.05f);
  EXPECT_NEAR(Yaw(), 270, 0.01);
  EXPECT_EQ(Playing("bed"), "LidOpen");
  auto sounds = reports.Of("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].AsString(), "door_open");
  // Free again: walking works.
  t.engine().input().SetAxisSource("Vertical", "test", 1);
  t.Step(30);
  EXPECT_GT(Distance(Pos(), Vec3(2.5f, 0.91f, 4)), 1.0f);
}

TEST_F(HidePlaceTest, APlaceWithoutClipsOrSoundsIsSilent) {
  Play();
  ReportRecorder reports;
  place("chest")->Interact();
  EXPECT_EQ(player()->hidePlace.Get(), place("chest"));
  // The offsets are -60 and 60 here too: 90 - 60 = 30 and 90 + 60 = 150.
  EXPECT_NEAR(player()->clampYaxis.x, 30, 1e-3);  // the default limits, around yaw 90
  EXPECT_NEAR(player()->clampYaxis.y, 150, 1e-3);
  place("chest")->ExitHidePlace();
  EXPECT_FALSE(player()->hidePlace);
  EXPECT_TRUE(reports.Of("sound").empty());
  // Missing clips and sounds are a valid setup, so they must not be logged as a problem either.
  EXPECT_TRUE(reports.Of("log").empty());
}

TEST_F(HidePlaceTest, EnteringAnotherPlaceWhileHiddenMovesThePlayerThere) {
  Play();
  place("bed")->Interact();
  // There is no exit in between: the second place must replace the first, limits included, so the
  // lower yaw limit becomes 30 instead of the bed's 120.
  place("chest")->Interact();
  EXPECT_EQ(player()->hidePlace.Get(), place("chest"));
  EXPECT_LT(Distance(Pos(), Vec3(-4, 0.6f, 4)), 1e-4f);
  EXPECT_NEAR(player()->clampYaxis.x, 30, 1e-3);
}

TEST(HidePlaceSceneTest, WithoutAPlayerNobodyHides) {
  TestEngine t;
  // Recording has to start before Load here, since the message comes without anyone using the
  // chest.
  ReportRecorder reports;
  t.Load(std::string(R"({"scene": "Empty", "objects": [)") + kChest + "," + kChestIn + "," + kChestOut +
         "]}");
  t.Step();
  HidePlace* chest = t.Object("chest").GetComponent<HidePlace>();
  EXPECT_FALSE(chest->playerController);
  EXPECT_TRUE(reports.HasLog(
      "HidePlace \"chest\": no object tagged \"Player\" with a PlayerController; nobody can hide here"))
      << reports.all().size();
  // Nothing is asserted after these calls; the test passes if both, and the frame after them, get
  // by without a player.
  chest->Interact();
  chest->ExitHidePlace();
  t.Step();
}

TEST(HidePlaceSceneTest, PlacesWithoutTheirSpotsAreRefused) {
  for (const char* field : {"enterPlace", "outPlace"}) {
    SCOPED_TRACE(field);
    // A fresh scene for each field, so exactly one reference is missing at a time.
    LevelScene scene;
    scene.Add(kChest);
    scene.Add(kChestIn);
    scene.Add(kChestOut);
    scene.Set("chest", "HidePlace", field, platform::Value());
    TestEngine t;
    platform::Status s = t.engine().scenes().LoadFromText(scene.Json(), "level.json");
    ASSERT_FALSE(s.ok());
    // The message must name the field, or a load refused for some other reason would pass.
    EXPECT_NE(s.message().find(field), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("missing required reference"), std::string::npos) << s.message();
  }
}

}  // namespace
}  // namespace creak::testing
