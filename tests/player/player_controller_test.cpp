// The first-person player: look rate and clamps, walking, crouching under
// a low ceiling, hard landings, footsteps, the locked states, hiding and
// being caught.

#include <gtest/gtest.h>

#include <set>

#include "inventory/inventory.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/image.h"
#include "scenarios/session_test_util.h"

namespace creak::testing {
namespace {

using platform::InputEvent;
using platform::Vec2;
using platform::Vec3;

// Tests change the level description first, then call Play, then steer with Axis and Press and let
// time pass with t.Step at 60 steps per second. Changes to live fields of the player belong after
// Play, because it loads the scene that the player lives in.
class PlayerTest : public SessionTest {
 protected:
  /// Loads the level and runs past the 3 s start, so the player is free.
  void Play() {
    Load();
    RunUntil(3.1);
  }
  // The value holds over the following steps until it is set again, so a test has to put the axis
  // back to 0 to stop a movement.
  void Axis(const std::string& name, float v) { t.engine().input().SetAxisSource(name, "test", v); }
  // Only queues the press; it has no effect until the next step.
  void Press(const std::string& button) { Queue(InputEvent::Kind::Press, button); }
  platform::CharacterController* cc() {
    return t.Object("player").GetComponent<platform::CharacterController>();
  }
  Vec3 Pos() { return t.Object("player").transform().position(); }
  float Yaw() { return t.Object("player").transform().eulerAngles().y; }
  float CameraPitch() { return t.Object("player_camera").transform().localEulerAngles().x; }
  bool Shown(const std::string& id) { return t.Object(id).GetComponent<platform::Image>()->enabled(); }
  std::vector<std::string> Sounds(const ReportRecorder& r) {
    std::vector<std::string> out;
    for (const auto& v : r.Of("sound")) out.push_back(v.AsString());
    return out;
  }
  /// A key on the floor in front of the player, picked up into the hand.
  void HoldKey() {
    // Needs AddKey before Play, or there is no key object to pick up. A failed assert in here
    // leaves this helper only, and the calling test carries on.
    Inventory* inv = t.Object("player").GetComponent<Inventory>();
    inv->AddItem(1, &t.Object("key"));
    ASSERT_EQ(inv->CurrentItemID, 1);
  }
  void AddKey() {
    // Edits the level description, so it has to be called before Play. The itemID of 1 is the one
    // HoldKey adds and checks for.
    level.Add(R"({"id": "key", "layer": 8, "position": [0, 0.2, 1.5], "components": [
      {"type": "BoxCollider", "size": [0.2, 0.05, 0.1]}, {"type": "Rigidbody", "mass": 0.2},
      {"type": "Item", "itemID": 1, "itemName": "Key"}]})");
  }
};

// Angles in [0, 360) as the engine reports them.
float Wrap(float deg) { return deg < 0 ? deg + 360 : deg; }

TEST_F(PlayerTest, LookTurnsTwiceTheSensitivityInDegreesPerSecond) {
  struct Case {
    float mouseX, mouseY, seconds, sensitivity;
    float yaw, pitch;    // accumulated, degrees
    int invertLook = 0;  // the "InvertLook" setting the level starts with
  };
  // Degrees are axis x 2 x sensitivity x seconds. The third case turns -1 x 2 x 50 x 0.5 = -50 and
  // pitches -0.2 x 2 x 50 x 0.5 = -10.
  const Case cases[] = {
      {1, 0, 1, 50, 100, 0},    // the default: 100 degrees per second
      {0, 0.5f, 1, 50, 0, 50},  // looking up is a positive pitch
      {-1, -0.2f, 0.5f, 50, -50, -10},
      {1, 0, 1, 20, 40, 0},
      // Inverted, the same push looks down; the turn is untouched.
      {0, 0.5f, 1, 50, 0, -50, 1},
      {-1, -0.2f, 0.5f, 50, -50, 10, 1},
      {0, 0.5f, 1, 50, 0, 50, 2},  // only 1 inverts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.mouseX << "," << c.mouseY << " at " << c.sensitivity << " invert " << c.invertLook);
    t.engine().Clear();
    // Both settings are stored before Play, so the level finds them when it starts.
    EXPECT_TRUE(t.engine().prefs().SetFloat("Sensitivity", c.sensitivity).ok());
    EXPECT_TRUE(t.engine().prefs().SetInt("InvertLook", c.invertLook).ok());
    Play();
    float yaw0 = Yaw(), pitch0 = player()->pitchAngle;
    Axis("Mouse X", c.mouseX);
    Axis("Mouse Y", c.mouseY);
    // Adding 0.5 rounds to the nearest whole step: half a second gives 30.5, cut to 30.
    t.Step(static_cast<int>(c.seconds * 60 + 0.5f));
    Axis("Mouse X", 0);
    Axis("Mouse Y", 0);
    EXPECT_NEAR(player()->pitchAngle - pitch0, c.pitch, 0.05);
    EXPECT_NEAR(Yaw(), Wrap(yaw0 + c.yaw), 0.05);
    // The camera's x angle runs against pitchAngle: looking up by 50 shows as -50, reported as
    // 310. The check takes no starting value off, so it also requires the camera to start level.
    EXPECT_NEAR(CameraPitch(), Wrap(-c.pitch), 0.05);
  }
}

TEST_F(PlayerTest, ClampsHoldThePitchAndTheYawAtTheirLimits) {
  struct Case {
    const char* name;
    Vec2 pitchLimits;
    bool clampYaw;
    Vec2 yawLimits;
    float mouseX, mouseY;
    float wantPitch, wantCameraX, wantYaw;
  };
  // The wanted camera angle is the negated pitch within [0, 360): a pitch of 60 shows as 300, one
  // of -30 as 30. In the same way the yaw limit of -20 is read back as 340.
  const Case cases[] = {
      {"straight up", {-90, 90}, false, {0, 360}, 0, 1, 90, 270, 0},
      {"straight down", {-90, 90}, false, {0, 360}, 0, -1, -90, 90, 0},
      // Uneven limits: the camera shows the clamped pitch itself.
      {"up to 60", {-30, 60}, false, {0, 360}, 0, 1, 60, 300, 0},
      {"down to 30", {-30, 60}, false, {0, 360}, 0, -1, -30, 30, 0},
      {"yaw right", {-90, 90}, true, {-20, 45}, 1, 0, 0, 0, 45},
      {"yaw left", {-90, 90}, true, {-20, 45}, -1, 0, 0, 0, 340},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.engine().Clear();
    Play();
    // Set after Play, since every case loads the scene again and the limits live on the player.
    player()->clampXaxis = c.pitchLimits;
    player()->clampByY = c.clampYaw;
    player()->clampYaxis = c.yawLimits;
    Axis("Mouse X", c.mouseX);
    Axis("Mouse Y", c.mouseY);
    // At 100 degrees per second the push would turn the view by 250 degrees if nothing held it.
    t.Step(150);  // 2.5 s: far past any limit
    Axis("Mouse X", 0);
    Axis("Mouse Y", 0);
    // The pitch is a stored number and must equal the limit to float precision. The camera angle
    // and the yaw are read back from rotations, so they get a small tolerance.
    EXPECT_FLOAT_EQ(player()->pitchAngle, c.wantPitch);
    EXPECT_NEAR(CameraPitch(), c.wantCameraX, 0.05);
    EXPECT_NEAR(Yaw(), c.wantYaw, 0.05);
  }
}

TEST_F(PlayerTest, WalkingMovesAtWalkSpeedAndPlaysTheWalkClipWithFootsteps) {
  Play();
  ReportRecorder sounds(t);
  Vec3 start = Pos();
  Axis("Vertical", 1);
  t.Step(120);
  // 120 steps are 2 s, and at the walking speed of 3 that makes 6 units.
  EXPECT_NEAR(Pos().z - start.z, 6.0, 0.2);
  EXPECT_NEAR(Pos().x - start.x, 0.0, 0.01);
  EXPECT_TRUE(player()->playerMoving);
  EXPECT_EQ(Playing("player_camera"), "Walk");
  EXPECT_FLOAT_EQ(t.Object("player_camera").GetComponent<platform::Animation>()->GetClipSpeed("Walk"), 0.75f);
  // The walk clip (1 s at 0.75 speed) calls FootStepPlay once per 1.33 s.
  std::vector<std::string> steps = Sounds(sounds);
  // One cycle takes 1 / 0.75 = 1.33 s, so 2 s of walking contain at least one step sound.
  EXPECT_GE(steps.size(), 1u);
  for (const auto& s : steps) EXPECT_NE(s, "footstep_0");
  EXPECT_FLOAT_EQ(t.Object("player").GetComponent<platform::AudioSource>()->volume(), 0.5f);

  Axis("Vertical", 0);
  // Leaves a few steps for the stop to reach the moving flag and the clip.
  t.Step(5);
  EXPECT_FALSE(player()->playerMoving);
  EXPECT_EQ(Playing("player_camera"), "Idle");
}

TEST_F(PlayerTest, FootstepsNeverPlayTheFirstClipAndNeedTwo) {
  struct Case {
    std::vector<std::string> clips;
    std::set<std::string> heard;
  };
  // The first clip stays silent in every list. A list with that clip alone, or an empty one, must
  // produce no sound at all and must not fail.
  const Case cases[] = {
      {{"footstep_0", "footstep_1", "footstep_2", "footstep_3"}, {"footstep_1", "footstep_2", "footstep_3"}},
      {{"footstep_0", "footstep_1"}, {"footstep_1"}},
      {{"footstep_0"}, {}},
      {{}, {}},
  };
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips.size());
    player()->footSteps = c.clips;
    ReportRecorder sounds(t);
    // Called directly, without the walk animation. Two hundred calls are enough for each playable
    // clip to turn up even if the choice is random, so the set of heard clips can be compared
    // exactly.
    for (int i = 0; i < 200; ++i) player()->FootStepPlay();
    std::vector<std::string> got = Sounds(sounds);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), c.heard);
    EXPECT_EQ(got.size(), c.heard.empty() ? 0u : 200u);
  }
}

TEST_F(PlayerTest, CrouchedPlayerCannotStandUpUnderALowCeiling) {
  // A slab whose underside is 1.4 m up, from z = 2 to z = 6: a crouched
  // capsule (1 m) fits under it, a standing one (1.8 m) does not.
  level.Add(R"({"id": "slab", "position": [0, 1.5, 4], "components": [
    {"type": "BoxCollider", "size": [6, 0.2, 4]}]})");
  Play();
  Vec3 start = Pos();

  Axis("Vertical", 1);
  t.Step(90);
  // 90 steps would carry a free walker 4.5 m; the slab's near edge at z = 2 has to stop him.
  EXPECT_LT(Pos().z - start.z, 2.0) << "a standing player walked under the slab";

  // The forward axis is still held, so he starts moving under the slab as soon as the capsule is
  // low enough.
  Press("Crouch");
  t.Step(30);
  EXPECT_TRUE(player()->crouch);
  EXPECT_FLOAT_EQ(player()->currentSpeed, 1.5f);
  EXPECT_NEAR(cc()->height, 1.0, 0.02);
  // The camera goes down from 0.7 to -0.1, the same 0.8 by which the capsule shrinks from 1.8 to
  // 1.0.
  EXPECT_NEAR(t.Object("player_camera").transform().localPosition().y, -0.1, 0.02);
  EXPECT_TRUE(Shown("image_crouch"));
  EXPECT_FALSE(Shown("image_stand"));
  t.Step(60);
  EXPECT_GT(Pos().z - start.z, 2.5) << "the crouched player did not get under";
  Axis("Vertical", 0);

  Press("Crouch");
  t.Step(30);
  // The refused press changes nothing: the state and the picture both stay on crouching.
  EXPECT_TRUE(player()->crouch) << "stood up into the slab";
  EXPECT_TRUE(Shown("image_crouch"));

  Axis("Vertical", 1);
  // Three seconds at the crouching speed of 1.5 are 4.5 m, enough to come out beyond the far edge
  // at z = 6.
  t.Step(180);
  Axis("Vertical", 0);
  ASSERT_GT(Pos().z - start.z, 6.5);
  // The refused press must not have been kept. Had it stood him up on leaving the slab, this one
  // would make him crouch again.
  Press("Crouch");
  t.Step(40);
  EXPECT_FALSE(player()->crouch);
  EXPECT_FLOAT_EQ(player()->currentSpeed, 3.0f);
  EXPECT_NEAR(cc()->height, 1.8, 0.02);
  EXPECT_NEAR(t.Object("player_camera").transform().localPosition().y, 0.7, 0.02);
  EXPECT_TRUE(Shown("image_stand"));
  EXPECT_FALSE(Shown("image_crouch"));
  // The capsule grows from its feet: the feet stay on the floor.
  EXPECT_NEAR(Pos().y + cc()->center.y - cc()->height / 2, 0.0, 0.03);
}

TEST_F(PlayerTest, CrouchInTheAirIsIgnored) {
  level.SetObjectKey("player_spawn", "position", LevelScene::Parse("[0, 12, 0]"));
  Play();
  // Without this guard a player who had already landed would crouch as usual, and the check below
  // would fail for the wrong reason.
  ASSERT_FALSE(cc()->isGrounded());
  Press("Crouch");
  // Two steps let the press be handled while he is still falling.
  t.Step(2);
  EXPECT_FALSE(player()->crouch);
}

TEST_F(PlayerTest, OnlyAHardLandingBreaksTheLegs) {
  struct Case {
    float drop;  // metres from the ledge to the floor
    bool breaks;
  };
  // The limit lies somewhere between a drop of 1 m and one of 3 m; the cases stay clear of it on
  // both sides.
  const Case cases[] = {{0.25f, false}, {1.0f, false}, {3.0f, true}, {4.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drop << " m");
    t.engine().Clear();
    // Clearing the engine doesn't touch the level description, so the ledge of the previous case
    // has to be dropped here.
    level = LevelScene();
    // The box is as high as the drop and centred at half of it, so it stands on the floor with its
    // top at the drop height. For a drop of 3 the centre is at 1.5, the top at 3 and the spawn
    // point at 3.95, a little more than half the standing height of 1.8 above it.
    level.Add(R"({"id": "ledge", "position": [0, )" + std::to_string(c.drop / 2) +
              R"(, 0], "components": [ {"type": "BoxCollider", "size": [4, )" + std::to_string(c.drop) +
              R"(, 4]} ]})");
    level.SetObjectKey("player_spawn", "position",
                       LevelScene::Parse("[0, " + std::to_string(c.drop + 0.95f) + ", 0]"));
    Play();
    ReportRecorder reports(t);
    Axis("Vertical", 1);
    // Ends on the step in which the legs break. A soft landing never locks the player and uses up
    // all 150 steps, which is 2.5 s; the edge is 2 m away, about 0.7 s of walking.
    for (int i = 0; i < 150 && !player()->lockedMovement; ++i) t.Step();  // off the ledge and down
    double landedAt = Now();
    t.Step(30);
    ASSERT_LT(Pos().y, 1.0) << "did not come down";
    EXPECT_EQ(player()->crouch, c.breaks);
    EXPECT_EQ(player()->lockedMovement, c.breaks);
    EXPECT_FALSE(player()->falling);
    std::vector<std::string> sounds = Sounds(reports);
    // Counted rather than just looked for, so a break sound repeated on later steps would fail.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "leg_break"), c.breaks ? 1 : 0);
    if (!c.breaks) {
      Axis("Vertical", 0);
      continue;
    }
    EXPECT_EQ(Playing("blood_screen"), "BloodPulse");
    EXPECT_FLOAT_EQ(player()->currentSpeed, 1.5f);
    EXPECT_FLOAT_EQ(cc()->height, 1.0f);
    EXPECT_TRUE(Shown("image_crouch"));
    Vec3 landed = Pos();
    t.Step(30);  // the stick is still held: no movement while the legs heal
    EXPECT_NEAR(Distance(Pos(), landed), 0, 0.01);
    while (player()->lockedMovement && Now() < landedAt + 5) t.Step();
    // The wait above gives up 5 s after the landing, so legs that never heal fail here instead of
    // hanging the test. The tolerance is little more than one step of 1/60 s.
    EXPECT_NEAR(Now() - landedAt, 2.0, 0.02) << "the legs fix after legsFixTime";
    EXPECT_EQ(Playing("blood_screen"), "BloodFade");
    EXPECT_TRUE(player()->crouch) << "the player stays crouched";
    Axis("Vertical", 0);
  }
}

TEST_F(PlayerTest, LockedStatesRefuseWhatTheyLock) {
  struct Case {
    const char* name;
    bool locked, lockedMovement;
    bool looks, moves, drops, unhides;
  };
  // A movement lock stops walking and dropping but leaves looking and leaving a hide place. The
  // full lock refuses all four, even with lockedMovement off.
  const Case cases[] = {
      {"free", false, false, true, true, true, true},
      {"movement locked", false, true, true, false, false, true},
      {"locked", true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.engine().Clear();
    level = LevelScene();
    AddKey();
    level.Add(R"({"id": "bed", "components": [{"type": "HidePlace",
      "enterPlace": {"object": "bed"}, "outPlace": {"object": "bed_out"}}]})");
    level.Add(R"({"id": "bed_out", "position": [3, 1, 0]})");
    Play();
    HoldKey();
    HidePlace* bed = t.Object("bed").GetComponent<HidePlace>();
    player()->hidePlace = bed;  // as if hidden there, without the hide itself
    player()->locked = c.locked;
    player()->lockedMovement = c.lockedMovement;
    float yaw0 = Yaw();
    Vec3 pos0 = Pos();
    Axis("Mouse X", 1);
    Axis("Vertical", 1);
    Press("Drop");
    t.Step(30);
    Axis("Mouse X", 0);
    Axis("Vertical", 0);
    // Half a second turns a free player by 50 degrees and moves him 1.5 m, so the limits of 10 and
    // 0.5 separate the two outcomes clearly.
    EXPECT_EQ(std::abs(Yaw() - yaw0) > 10, c.looks);
    EXPECT_EQ(Distance(Pos(), pos0) > 0.5f, c.moves);
    // A CurrentItemID of -1 means the hand is empty.
    EXPECT_EQ(t.Object("player").GetComponent<Inventory>()->CurrentItemID == -1, c.drops);
    // Pressed last, so that leaving the place can't disturb the distance measured above.
    Press("Unhide");
    t.Step();
    EXPECT_EQ(!player()->hidePlace, c.unhides);
  }
}

TEST_F(PlayerTest, CatchModes) {
  struct Case {
    int mode;
    bool locks, drops;
    const char* cameraClip;  // "" = left as it was
    const char* bloodClip;
    bool startsDeathFade;
  };
  // Modes 1 and 3 lock the player and empty his hand; modes 2 and 3 start the death fade. Mode 4
  // only fades the blood. The values 0 and 5 lie outside the handled range and must leave
  // everything as it was.
  const Case cases[] = {
      {1, true, true, "Idle", "", false},   {2, false, false, "Hit", "", true},
      {3, true, true, "BedHit", "", true},  {4, false, false, "Idle", "BloodFade", false},
      {0, false, false, "Idle", "", false}, {5, false, false, "Idle", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    t.engine().Clear();
    level = LevelScene();
    AddKey();
    Play();
    HoldKey();
    // He crouches first, so that the locking modes have something to undo.
    Press("Crouch");
    t.Step(30);
    ASSERT_TRUE(player()->crouch);
    // Other sequences may be running already, so the test looks for a rise in the count and not
    // for a fixed number.
    int sequences = game()->runningSequenceCount();
    // The clip name is passed in every case but shows only in mode 3; mode 2 plays Hit whatever is
    // passed. No step follows before the checks, so all these effects have to happen inside the
    // call.
    player()->CatchPlayer(c.mode, "BedHit");
    EXPECT_EQ(player()->locked, c.locks);
    EXPECT_EQ(t.Object("player").GetComponent<Inventory>()->CurrentItemID == -1, c.drops);
    EXPECT_EQ(Playing("player_camera"), c.cameraClip);
    EXPECT_EQ(Playing("blood_screen"), c.bloodClip);
    EXPECT_EQ(game()->runningSequenceCount() > sequences, c.startsDeathFade);
    if (c.locks) {  // caught standing: upright at once, walking speed
      EXPECT_FALSE(player()->crouch);
      EXPECT_FLOAT_EQ(player()->currentSpeed, 3.0f);
      EXPECT_TRUE(Shown("image_stand"));
      EXPECT_FALSE(Shown("image_crouch"));
    }
    if (c.mode == 1) {
      // Exact values without a step in between: the capsule and the camera jump to standing
      // height, where a normal crouch takes several steps.
      EXPECT_FLOAT_EQ(cc()->height, 1.8f);
      EXPECT_FLOAT_EQ(t.Object("player_camera").transform().localPosition().y, 0.7f);
    }
  }
}

TEST_F(PlayerTest, GrabCancelsTheLegsHealing) {
  level.Add(R"({"id": "ledge", "position": [0, 2, 0], "components": [
    {"type": "BoxCollider", "size": [4, 4, 4]}]})");
  // The top of the ledge is at 2 + 4 / 2 = 4, and the spawn point lies 0.95 above it.
  level.SetObjectKey("player_spawn", "position", LevelScene::Parse("[0, 4.95, 0]"));
  Play();
  Axis("Vertical", 1);
  // Two seconds cover the walk to the edge and the fall, yet end before the 2 s of healing are
  // over, as the next lines confirm.
  t.Step(120);
  Axis("Vertical", 0);
  ASSERT_TRUE(player()->lockedMovement);
  // The healing is the player's only running sequence here, so it is the one the grab has to
  // cancel.
  ASSERT_EQ(player()->runningSequenceCount(), 1);
  player()->CatchPlayer(1, "");
  // One second longer than the healing would have needed. A healing still running would have
  // cleared the lock and faded the blood by then.
  RunUntil(Now() + 3);
  EXPECT_TRUE(player()->lockedMovement);
  EXPECT_EQ(Playing("blood_screen"), "BloodPulse") << "the blood faded though the healing was cancelled";
}

// Broken legs heal on in a hide place: the blood fades on time, and the
// player walks again only when both the legs are whole and he is out.
TEST_F(PlayerTest, BrokenLegsHealOnInAHidePlace) {
  struct Case {
    const char* name;
    double leaveAfter;  // seconds after the landing
  };
  // The two times lie on either side of the 2 s the legs need.
  const Case cases[] = {{"out after the legs healed", 2.5}, {"out before the legs healed", 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.engine().Clear();
    level = LevelScene();
    level.Add(R"({"id": "ledge", "position": [0, 2, 0], "components": [
      {"type": "BoxCollider", "size": [4, 4, 4]}]})");
    level.SetObjectKey("player_spawn", "position", LevelScene::Parse("[0, 4.95, 0]"));
    level.Add(R"({"id": "bed", "components": [{"type": "HidePlace",
      "enterPlace": {"object": "bed_in"}, "outPlace": {"object": "bed_out"}}]})");
    level.Add(R"({"id": "bed_in", "position": [6, 0.91, 0]})");
    level.Add(R"({"id": "bed_out", "position": [6, 0.91, 3]})");
    Play();
    Axis("Vertical", 1);
    for (int i = 0; i < 150 && !player()->lockedMovement; ++i) t.Step();
    Axis("Vertical", 0);
    ASSERT_TRUE(player()->lockedMovement) << "the legs did not break";
    const double landedAt = Now();
    HidePlace* bed = t.Object("bed").GetComponent<HidePlace>();
    bed->Interact();
    RunUntil(landedAt + c.leaveAfter);
    // In the first case the legs are already whole here, so it is the hiding alone that keeps him
    // from walking.
    EXPECT_TRUE(player()->lockedMovement) << "free to walk while hidden";
    bed->ExitHidePlace();
    const bool healed = c.leaveAfter > 2;
    // Leaving gives up only the lock of the hide place. Out after 0.5 s, he still has to wait for
    // his legs.
    EXPECT_EQ(player()->lockedMovement, !healed);
    // In the second case this runs on to just after the healing. In the first this moment has
    // already passed.
    RunUntil(landedAt + 2.1);
    EXPECT_FALSE(player()->lockedMovement) << "the legs never healed";
    EXPECT_EQ(Playing("blood_screen"), "BloodFade") << "the blood pulses on";
    const Vec3 before = Pos();
    Axis("Vertical", 1);
    t.Step(30);
    Axis("Vertical", 0);
    // Half a second covers 0.75 m even at crouching speed, so the limit holds whether he stands or
    // not.
    EXPECT_GT(Distance(Pos(), before), 0.5f);
  }
}

// Whatever stops the walking body (broken legs, hiding, a grab), the walk
// clip stops with it: no head bob and no footsteps while it stands.
TEST_F(PlayerTest, TheWalkClipStopsWhenTheBodyIsStopped) {
  const char* const cases[] = {"legs broken", "hidden", "grabbed"};
  // Each name is copied into a std::string, so the comparisons below look at the text and not at
  // pointers.
  for (const std::string c : cases) {
    SCOPED_TRACE(c);
    t.engine().Clear();
    level = LevelScene();
    if (c == "legs broken") {
      level.Add(R"({"id": "ledge", "position": [0, 2, 0], "components": [
        {"type": "BoxCollider", "size": [4, 4, 4]}]})");
      level.SetObjectKey("player_spawn", "position", LevelScene::Parse("[0, 4.95, 0]"));
    }
    level.Add(R"({"id": "bed", "components": [{"type": "HidePlace",
      "enterPlace": {"object": "bed_in"}, "outPlace": {"object": "bed_in"}}]})");
    level.Add(R"({"id": "bed_in", "position": [6, 0.91, 0]})");
    Play();
    Axis("Vertical", 1);  // held throughout
    // Half a second of walking is 1.5 m, still short of the ledge's edge at 2 m, so the walk clip
    // is seen running before anything stops him.
    t.Step(30);
    ASSERT_EQ(Playing("player_camera"), "Walk");
    if (c == "legs broken") {
      for (int i = 0; i < 150 && !player()->lockedMovement; ++i) t.Step();
      ASSERT_TRUE(player()->lockedMovement);
    } else if (c == "hidden") {
      t.Object("bed").GetComponent<HidePlace>()->Interact();
    } else {
      player()->CatchPlayer(1, "");
    }
    // Created after the stop, so footsteps from the walk before it aren't counted.
    ReportRecorder reports(t);
    t.Step(90);  // more than a walk cycle (1 s at 0.75)
    Axis("Vertical", 0);
    EXPECT_EQ(Playing("player_camera"), "Idle");
    EXPECT_FALSE(player()->playerMoving);
    // With a start position of 0, rfind can match only at the beginning, so this tests for names
    // that start with footstep.
    for (const std::string& sound : Sounds(reports)) EXPECT_EQ(sound.rfind("footstep", 0), std::string::npos);
  }
}

TEST_F(PlayerTest, HidingCrouchesAtOnceAndTellsTheEnemyThatSawIt) {
  level.Add(R"({"id": "bed", "components": [{"type": "HidePlace",
    "enterPlace": {"object": "bed"}, "outPlace": {"object": "bed"}}]})");
  Play();
  HidePlace* bed = t.Object("bed").GetComponent<HidePlace>();
  struct Case {
    bool seen;
  };
  // Both passes use the same loaded scene, so the second one relies on Hide(0) having put
  // everything back.
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.seen ? "seen" : "unseen");
    enemy()->seePlayer = c.seen;
    // Emptied so that a place remembered earlier can't pass for one reported by this call.
    enemy()->checkHidePlace.Reset();
    // Has to be set before Hide(1), since this is the place the enemy is told about.
    player()->hidePlace = bed;
    float speed = player()->currentSpeed;
    player()->Hide(1);
    // Checked before any step runs, so the enemy's own behaviour can't have changed it.
    EXPECT_EQ(enemy()->checkHidePlace == bed, c.seen);
    EXPECT_TRUE(player()->crouch);
    EXPECT_TRUE(player()->lockedMovement);
    EXPECT_FLOAT_EQ(cc()->height, 1.0f);
    EXPECT_FLOAT_EQ(t.Object("player_camera").transform().localPosition().y, -0.1f);
    // Hiding lowers the capsule and the camera as crouching does but leaves the speed alone, where
    // the crouch button brings it down to 1.5.
    EXPECT_FLOAT_EQ(player()->currentSpeed, speed);
    EXPECT_TRUE(Shown("image_unhide"));

    player()->hidePlace.Reset();
    // Undoes the hiding in one call: he stands at full height, may walk again, and the unhide
    // picture is gone.
    player()->Hide(0);
    EXPECT_FALSE(player()->crouch);
    EXPECT_FALSE(player()->lockedMovement);
    EXPECT_FLOAT_EQ(cc()->height, 1.8f);
    EXPECT_FLOAT_EQ(t.Object("player_camera").transform().localPosition().y, 0.7f);
    EXPECT_FALSE(Shown("image_unhide"));
    EXPECT_TRUE(Shown("image_stand"));
  }
}

}  // namespace
}  // namespace creak::testing
