// The animator: parameters, transitions, trigger consumption, exit times,
// and the look-at pass.

#include <cmath>

#include "anim_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using animtest::AnimProbe;
using animtest::AnimTest;
using platform::Animation;
using platform::Animator;
using platform::Vec3;

// An enemy rig: locomotion on "Magnitude", a look-around on "Patrol" and
// two strikes picked by "HitID" and started by the "HitPlayer" trigger.
const char* kEnemy = R"({"scene": "T", "objects": [
  {"id": "enemy", "name": "Enemy", "components": [
    {"type": "Animation", "clips": [
      {"name": "idle", "wrap": "loop", "length": 1},
      {"name": "walk", "wrap": "loop", "length": 1,
       "events": [{"time": 0.5, "method": "Ping", "arg": "step"}]},
      {"name": "hitA", "length": 1, "events": [{"time": 0.5, "method": "Ping", "arg": "blowA"}]},
      {"name": "hitB", "length": 2, "events": [{"time": 0.5, "method": "Ping", "arg": "blowB"}]}]},
    {"type": "Animator",
     "parameters": [{"name": "Magnitude", "type": "float"}, {"name": "Patrol", "type": "bool"},
                    {"name": "HitID", "type": "int"}, {"name": "HitPlayer", "type": "trigger"}],
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk", "speedParameter": "Magnitude"},
                {"name": "Look"}, {"name": "HitA", "clip": "hitA"}, {"name": "HitB", "clip": "hitB"}],
     "transitions": [
       {"from": "any", "to": "HitA", "conditions": [{"parameter": "HitPlayer", "mode": "trigger"},
                                                   {"parameter": "HitID", "mode": "equals", "threshold": 0}]},
       {"from": "any", "to": "HitB", "conditions": [{"parameter": "HitPlayer", "mode": "trigger"},
                                                   {"parameter": "HitID", "mode": "equals", "threshold": 1}]},
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Magnitude", "mode": "greater", "threshold": 0.1}]},
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Magnitude", "mode": "less", "threshold": 0.1}]},
       {"from": "Idle", "to": "Look", "conditions": [{"parameter": "Patrol", "mode": "if"}]},
       {"from": "Look", "to": "Idle", "conditions": [{"parameter": "Patrol", "mode": "ifNot"}]},
       {"from": "HitA", "to": "Idle", "exitTime": 1},
       {"from": "HitB", "to": "Idle", "exitTime": 1}]},
    {"type": "AnimProbe"}]}]})";

// Loads the kEnemy rig anew for each test. The component pointers are borrowed from the scene that
// te holds and are not owned here, so they must not outlive it.
class AnimatorTest : public AnimTest {
 protected:
  void SetUp() override {
    // The scene has to be loaded first: the lookups below find the object by its scene id and then
    // take the components off it.
    te.Load(kEnemy);
    enemy = &te.Object("enemy");
    animator = enemy->GetComponent<Animator>();
    animation = enemy->GetComponent<Animation>();
    probe = enemy->GetComponent<AnimProbe>();
  }
  platform::GameObject* enemy = nullptr;
  Animator* animator = nullptr;
  Animation* animation = nullptr;
  AnimProbe* probe = nullptr;
};

// No frame is stepped here, so loading alone must enter the first listed state and start its clip.
TEST_F(AnimatorTest, StartsInTheFirstStatePlayingItsClip) {
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_TRUE(animation->IsPlaying("idle"));
  platform::Value dump = animator->typeInfo()->Dump(*animator);
  EXPECT_EQ(dump.Find("currentState")->AsString(), "Idle");
  // The values are compared as text, which pins the order (as declared in the scene) and the
  // types: the float prints as 0.0, the int as 0.
  EXPECT_EQ(dump.Find("values")->ToJson(), R"({"Magnitude":0.0,"Patrol":false,"HitID":0,"HitPlayer":false})");
}

TEST_F(AnimatorTest, ATriggerStartsOneTransitionAndIsConsumed) {
  animator->SetTrigger("HitPlayer");
  animator->SetTrigger("HitPlayer");  // set twice in a frame: still one strike
  // HitID still has its default 0, so of the two "any" transitions only the one to HitA has both
  // conditions met.
  Step();
  EXPECT_EQ(animator->currentState(), "HitA");
  EXPECT_FALSE(animator->GetTrigger("HitPlayer"));
  // Had the trigger stayed set, "any" would re-enter HitA each frame and the
  // blow at 0.5 s would never come.
  Run(0.75f);
  // The frame that enters HitA already advances its clip, so after 0.75 s more the clip stands one
  // frame past 0.75: beyond the blow at 0.5, short of the end at 1.
  EXPECT_EQ(animator->currentState(), "HitA");
  EXPECT_EQ(probe->CountOf("Ping:blowA"), 1);
  Run(0.25f);  // exit time 1: back to idle after one length of the strike
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(probe->CountOf("Ping:blowA"), 1);
}

// A trigger is consumed by the transition that uses it, not by the passing of a frame. With HitID
// 5 neither strike's conditions hold in full, so it waits through five frames, and HitID 1 then
// lets the waiting trigger start HitB.
TEST_F(AnimatorTest, ATriggerNoTransitionCanUseStaysSetUntilOneCan) {
  animator->SetInteger("HitID", 5);  // no strike for this id
  animator->SetTrigger("HitPlayer");
  Step(5);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_TRUE(animator->GetTrigger("HitPlayer"));
  animator->SetInteger("HitID", 1);
  Step();
  EXPECT_EQ(animator->currentState(), "HitB");
  EXPECT_TRUE(animation->IsPlaying("hitB"));
  EXPECT_FALSE(animator->GetTrigger("HitPlayer"));

  // ResetTrigger withdraws a trigger that was not used yet.
  animator->SetInteger("HitID", 7);
  animator->SetTrigger("HitPlayer");
  animator->ResetTrigger("HitPlayer");
  // HitID 0 would make HitA reachable if the trigger were still set. Staying in HitB shows that it
  // is gone; HitB lasts 2 s, so its exit time cannot interfere within these few frames.
  animator->SetInteger("HitID", 0);
  Step();
  EXPECT_EQ(animator->currentState(), "HitB");
}

// "any" includes the state that is already current, so a second trigger during HitA takes the
// transition from HitA to HitA.
TEST_F(AnimatorTest, ReenteringAStateFromAnyRestartsItsClip) {
  animator->SetTrigger("HitPlayer");
  Run(0.75f);
  EXPECT_EQ(probe->CountOf("Ping:blowA"), 1);
  animator->SetTrigger("HitPlayer");
  Step();
  // One frame of clip time means the clip was rewound to 0 and then advanced in the same frame.
  // Without the rewind it would stand beyond 0.75 s.
  EXPECT_NEAR(animation->GetClipTime("hitA"), animtest::kDt, 1e-5f);
  // The rewound clip passes 0.5 s again, so its event fires a second time.
  Run(0.5f);
  EXPECT_EQ(probe->CountOf("Ping:blowA"), 2);
}

// One parameter change and the state it must lead to. The value is a float for both kinds of
// parameter; for the bool, anything but 0 means true.
struct ParamStep {
  const char* parameter;
  float value;
  const char* state;  // expected after one frame
};

struct ConditionCase {
  const char* label;
  std::vector<ParamStep> steps;
};

// Runs a list of steps on the enemy rig. The steps of a case share one scene, so each expected
// state also depends on the steps before it.
class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, StatesFollowTheParameters) {
  for (const ParamStep& s : GetParam().steps) {
    // The setter must match the declared type, because a mistyped call is logged and ignored.
    // Everything except "Patrol" is treated as a float, so a case on an int or trigger parameter
    // needs a branch of its own here.
    if (std::string(s.parameter) == "Patrol") {
      animator->SetBool(s.parameter, s.value != 0);
    } else {
      animator->SetFloat(s.parameter, s.value);
    }
    Step();
    EXPECT_EQ(animator->currentState(), s.state) << s.parameter << " = " << s.value;
  }
}

// The threshold itself belongs to neither side: at exactly 0.1 Idle stays Idle and Walk stays
// Walk, so the state cannot flicker there. In the last case the second Magnitude 0 changes nothing
// and only grants one more frame, in which Idle moves on to Look. The labels become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(
        ConditionCase{"greater_is_strict", {{"Magnitude", 0.1f, "Idle"}, {"Magnitude", 0.11f, "Walk"}}},
        ConditionCase{"less_returns",
                      {{"Magnitude", 2, "Walk"}, {"Magnitude", 0.1f, "Walk"}, {"Magnitude", 0.05f, "Idle"}}},
        ConditionCase{"if_and_ifNot", {{"Patrol", 1, "Look"}, {"Patrol", 1, "Look"}, {"Patrol", 0, "Idle"}}},
        ConditionCase{"one_transition_per_frame",
                      // Once Magnitude drops, Walk -> Idle and then Idle -> Look
                      // (Patrol still set) both hold: one is taken per frame.
                      {{"Magnitude", 1, "Walk"},
                       {"Patrol", 1, "Walk"},
                       {"Magnitude", 0, "Idle"},
                       {"Magnitude", 0, "Look"}}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(AnimatorTest, SpeedParameterScalesTheStateClip) {
  animator->SetFloat("Magnitude", 2);
  Step();
  ASSERT_EQ(animator->currentState(), "Walk");
  Run(0.25f);  // twice the rate: the step event at 0.5 s of clip time is due
  // Exactly one: the clip loops with length 1, so the event comes round again only at 1.5 s of
  // clip time.
  EXPECT_EQ(probe->CountOf("Ping:step"), 1);
  // 0.5 is still above the 0.1 threshold, so Walk goes on and the new value must reach a clip that
  // is already playing.
  animator->SetFloat("Magnitude", 0.5f);
  Step();
  EXPECT_FLOAT_EQ(animation->GetClipSpeed("walk"), 0.5f);
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheFirstStateAndDefaults) {
  animator->SetFloat("Magnitude", 3);
  animator->SetInteger("HitID", 1);
  Step();
  ASSERT_EQ(animator->currentState(), "Walk");
  // No frame runs between switching off and the checks, so reactivation itself must reset the
  // state, the parameters and the clip.
  enemy->SetActive(false);
  enemy->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("Magnitude"), 0);
  EXPECT_EQ(animator->GetInteger("HitID"), 0);
  EXPECT_TRUE(animation->IsPlaying("idle"));
}

// Three rounds of the same two mistakes must leave one log line each, so that a script calling
// every frame does not flood the log. The mistyped SetBool must not alter the float either.
TEST_F(AnimatorTest, UndeclaredOrMistypedParametersAreLoggedOnceAndIgnored) {
  for (int i = 0; i < 3; ++i) {
    animator->SetFloat("Speed", 1);
    animator->SetBool("Magnitude", true);
  }
  EXPECT_EQ(LogCount("no parameter \"Speed\""), 1);
  EXPECT_EQ(LogCount("SetBool on parameter \"Magnitude\" of type float"), 1);
  EXPECT_FLOAT_EQ(animator->GetFloat("Magnitude"), 0);
  // Methods bound by name reach the same setters.
  ASSERT_TRUE(platform::InvokeMethod(*animator, "SetTrigger", {platform::Value("HitPlayer")}).ok());
  Step();
  EXPECT_EQ(animator->currentState(), "HitA");
}

// Builds on AnimTest because it loads scenes of its own. An unknown condition mode makes the whole
// load fail, while names that lead nowhere (clip, state, parameter) are only logged and the scene
// still runs.
TEST_F(AnimTest, AnimatorSceneMistakesAreRefusedOrLogged) {
  // Loaded through the scene manager directly to get at the returned status and its message.
  platform::Status s = engine().scenes().LoadFromText(
      R"({"scene": "T", "objects": [{"id": "e", "components": [{"type": "Animator",
          "transitions": [{"from": "any", "to": "Hit", "conditions": [{"parameter": "HitPlayer", "mode": "above"}]}]}]}]})",
      "bad.json");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find("unknown condition mode \"above\""), std::string::npos) << s.message();

  te.Load(R"({"scene": "T", "objects": [{"id": "e", "components": [{"type": "Animation"}, {"type": "Animator",
      "parameters": [{"name": "Go", "type": "trigger"}],
      "states": [{"name": "A", "clip": "nope"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Went", "mode": "trigger"}]}]}]}]})");
  EXPECT_TRUE(Logged("state \"A\" names the missing clip \"nope\""));
  EXPECT_TRUE(Logged("no state \"B\""));
  EXPECT_TRUE(Logged("no parameter \"Went\""));
  Step(3);
  // The first state is entered even though its clip is missing, and the transition with the
  // unknown target and parameter is never taken.
  EXPECT_EQ(te.Object("e").GetComponent<Animator>()->currentState(), "A");
}

// ---- look-at ----

class LookAtTest : public AnimTest {
 protected:
  // The head is a child at height 1.6, so a target with y 1.6 is level with it and asks for a turn
  // to the side only.
  void SetUp() override {
    te.Load(R"({"scene": "T", "objects": [
      {"id": "enemy", "components": [
        {"type": "Animator", "lookAtHead": {"object": "head"}}, {"type": "AnimProbe"}]},
      {"id": "head", "parent": "enemy", "position": [0, 1.6, 0]}]})");
    probe = te.Object("enemy").GetComponent<AnimProbe>();
    head = &te.Object("head").transform();
  }
  // The heading in degrees within -180..180, read from the forward vector: (0, 0, 1) gives 0, (1,
  // 0, 0) gives 90 and (-1, 0, 0) gives -90.
  float Yaw() const {
    Vec3 f = head->forward();
    return std::atan2(f.x, f.z) * platform::kRadToDeg;
  }
  AnimProbe* probe = nullptr;
  platform::Transform* head = nullptr;
};

struct LookCase {
  const char* label;
  float weight;
  // In the cases below 1 limits the turn to 90 degrees and 0.5 to 135.
  float clamp;
  Vec3 target;
  float yaw;  // degrees, + to the right
};

class LookAtCaseTest : public LookAtTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtCaseTest, HeadTurnsByWeightWithinTheClamp) {
  const LookCase& c = GetParam();
  probe->ik = true;
  probe->ikWeight = c.weight;
  probe->ikClamp = c.clamp;
  probe->ikTarget = c.target;
  Step(10);  // the turn never compounds from frame to frame
  // At half weight a target at 90 degrees must give 45 after ten frames as after one. Turning from
  // the previous frame's result would give 45, 67.5, 78.75 and so on towards 90.
  EXPECT_NEAR(Yaw(), c.yaw, 0.05f);
  EXPECT_NEAR(head->forward().y, 0, 1e-4f);
}

// The targets behind are put 0.01 to the right, at about 179.9 degrees, which settles the side the
// head turns to; straight behind, both sides would be equally near.
INSTANTIATE_TEST_SUITE_P(
    Weights, LookAtCaseTest,
    ::testing::Values(LookCase{"full_weight_right", 1, 0, {10, 1.6f, 0}, 90},
                      LookCase{"half_weight_right", 0.5f, 0, {10, 1.6f, 0}, 45},
                      LookCase{"full_weight_left", 1, 1, {-10, 1.6f, 0}, -90},
                      LookCase{"behind_clamped_to_a_right_angle", 1, 1, {0.01f, 1.6f, -10}, 90},
                      LookCase{"behind_half_clamp", 1, 0.5f, {0.01f, 1.6f, -10}, 135},
                      LookCase{"zero_weight", 0, 0, {10, 1.6f, 0}, 0}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(LookAtTest, HeadLooksStraightAtTheTargetAndLetsGoWhenTheCallbackStops) {
  probe->ik = true;
  probe->ikTarget = {3, 3.6f, 3};  // up and to the right
  Step();
  // The head is at (0, 1.6, 0), so the wanted direction is (3, 2, 3) normalized: 45 degrees to the
  // right and about 25 up.
  Vec3 want = (probe->ikTarget - head->position()).Normalized();
  EXPECT_NEAR(platform::Angle(head->forward(), want), 0, 0.05f);
  EXPECT_FLOAT_EQ(te.Object("enemy").GetComponent<Animator>()->lookAtWeight(), 1);

  probe->ik = false;  // sets nothing: the weights of the last pass do not stick
  Step();
  // The head is back at its own rotation, so the turn of the last pass was undone and not left in
  // the transform.
  EXPECT_NEAR(platform::Angle(head->forward(), Vec3::Forward()), 0, 1e-3f);
  EXPECT_FLOAT_EQ(te.Object("enemy").GetComponent<Animator>()->lookAtWeight(), 0);
}

TEST_F(LookAtTest, AHeadPosedByACodeOrClipKeepsThatPose) {
  probe->ik = true;
  probe->ikTarget = {10, 1.6f, 0};
  Step();
  head->SetLocalEulerAngles({0, -30, 0});  // something else posed the head after the pass
  probe->ik = false;
  Step();
  // The next frame must neither bring back the pose from before the pass (0) nor keep the look-at
  // turn (90). The parent is not rotated, so the local -30 is also the world heading.
  EXPECT_NEAR(Yaw(), -30, 0.05f);
}

}  // namespace
