// The clip player: playback, rewinds, speed, events, tracks and faults in
// clip content.

#include <cmath>

#include "anim_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using animtest::AnimProbe;
using animtest::AnimTest;
using animtest::Clip;
using animtest::kDt;
using platform::Animation;
using platform::Vec3;

// x goes 0 -> 10 over one second.
std::string Slide(const char* wrap, float speed = 1, const char* name = "Slide") {
  // The clip gives no "length", so it lasts until its last key at 1 s. std::to_string writes six
  // decimals, so a speed of 0.5 becomes 0.500000, which is still a valid JSON number.
  return std::string(R"({"name": ")") + name + R"(", "wrap": ")" + wrap + R"(", "speed": )" +
         std::to_string(speed) +
         R"(, "tracks": [{"property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]})";
}
// This clip writes only the scale, so while it plays the position keeps whatever Slide left there.
const char* kOther =
    R"({"name": "Other", "tracks": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]}]})";

float X(const Animation& a) { return a.transform().localPosition().x; }

// The speed belongs to the clip and timeScale to the engine; both multiply the frame time. The
// seconds are unscaled engine time, and x and playing are what is expected once they have passed.
struct PlayCase {
  const char* label;
  const char* wrap;
  float speed;
  float timeScale;
  float seconds;
  float x;
  bool playing;
};

class PlaybackTest : public AnimTest, public ::testing::WithParamInterface<PlayCase> {};

// For speeds of zero or more, the expected x is 10 * seconds * speed * timeScale, held at 10 for
// "once" and wrapped at 10 for "loop". For example, 3.5 s of a loop leaves 0.5 s in the fourth
// pass, so x is 5.
TEST_P(PlaybackTest, PoseAndPlayingStateAfterTime) {
  const PlayCase& c = GetParam();
  Animation& a = Animated("box", {Slide(c.wrap, c.speed)});
  engine().time().timeScale = c.timeScale;
  ASSERT_TRUE(a.Play("Slide"));
  Run(c.seconds);
  EXPECT_NEAR(X(a), c.x, 1e-3f);
  EXPECT_EQ(a.IsPlaying(), c.playing);
  // With a single clip, asking by name and asking in general must give the same answer.
  EXPECT_EQ(a.IsPlaying("Slide"), c.playing);
}

// At exactly 1 s a "once" clip has already stopped: 64 frames of 1/64 s add up to 1 without
// rounding, so this row tests the boundary itself. A clip held still by a negative speed or a zero
// time scale stays at its first key but still counts as playing.
INSTANTIATE_TEST_SUITE_P(
    Clips, PlaybackTest,
    ::testing::Values(PlayCase{"once_midway", "once", 1, 1, 0.5f, 5, true},
                      PlayCase{"once_past_end_holds_last_pose", "once", 1, 1, 1.5f, 10, false},
                      PlayCase{"once_exactly_at_end_stops", "once", 1, 1, 1.0f, 10, false},
                      PlayCase{"loop_wraps", "loop", 1, 1, 1.25f, 2.5f, true},
                      PlayCase{"loop_many_passes", "loop", 1, 1, 3.5f, 5, true},
                      PlayCase{"double_speed", "once", 2, 1, 0.25f, 5, true},
                      PlayCase{"half_speed_loop", "loop", 0.5f, 1, 1.0f, 5, true},
                      PlayCase{"negative_speed_stands_still", "once", -1, 1, 1.0f, 0, true},
                      PlayCase{"time_scale_zero_freezes", "once", 1, 0, 2.0f, 0, true},
                      PlayCase{"time_scale_half", "once", 1, 0.5f, 1.0f, 5, true}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Play is a request that the clip be running, so calling it every frame must not hold the clip at
// its start. Only a clip that was stopped, replaced or played out begins again.
TEST_F(AnimTest, PlayDoesNotRewindAPlayingClipButRestartsAStoppedOne) {
  Animation& a = Animated("box", {Slide("once"), kOther});
  a.Play("Slide");
  Run(0.5f);
  EXPECT_TRUE(a.Play("Slide"));  // already playing: goes on
  Run(0.25f);
  // 0.5 s and 0.25 s add up to x = 7.5; a rewind at the second Play would give 2.5.
  EXPECT_NEAR(X(a), 7.5f, 1e-3f);

  // Playing another clip stops this one; coming back starts from the start.
  a.Play("Other");
  EXPECT_FALSE(a.IsPlaying("Slide"));
  EXPECT_TRUE(a.IsPlaying("Other"));
  Step();
  EXPECT_NEAR(X(a), 7.5f, 1e-3f);  // a stopped clip leaves its pose
  a.Play("Slide");
  Step();
  // One frame from the start gives 10/64, about 0.16. Resuming the old time would give about 7.66.
  EXPECT_NEAR(X(a), 10 * kDt, 1e-3f);

  // A clip that ran to its end is no longer playing, so Play rewinds it.
  Run(1.0f);
  // The restart below means something only if the clip has really ended, hence ASSERT. One frame
  // and then 64 more have gone past its 1 s length.
  ASSERT_FALSE(a.IsPlaying());
  a.Play("Slide");
  Step();
  EXPECT_NEAR(X(a), 10 * kDt, 1e-3f);
}

TEST_F(AnimTest, ClipSpeedSetAtRunTimeIsKeptAcrossPlays) {
  Animation& a = Animated("cam", {Slide("loop")});
  a.Play("Slide");
  Run(0.25f);
  a.SetClipSpeed("Slide", 2);  // e.g. walk speed following the player's speed
  Run(0.25f);
  // A new speed applies from now on and does not rescale the time already played: 2.5 from the
  // first quarter second plus 5 from the second. Rescaling all 0.5 s would reach 1 s and wrap to
  // 0.
  EXPECT_NEAR(X(a), 7.5f, 1e-3f);
  a.Stop();
  a.Play("Slide");
  Run(0.25f);
  // 0.25 s at speed 2 from the start gives 5. This shows both that Stop and Play rewind and that
  // they keep the speed set at run time; the clip's own speed of 1 would give 2.5.
  EXPECT_NEAR(X(a), 5, 1e-3f);
  EXPECT_FLOAT_EQ(a.GetClipSpeed("Slide"), 2);
  EXPECT_FLOAT_EQ(a.GetClipLength("Slide"), 1);  // length is at speed 1
}

// A given length wins even over the keys. Without one, the latest time among all tracks and events
// counts, not that of the first track or the last one declared.
TEST_F(AnimTest, ClipLengthIsGivenOrTheLastKeyOrEvent) {
  Animation& a = Animated(
      "box",
      {R"({"name": "Given", "length": 2.5, "tracks": [{"property": "localPosition", "keys": [[0, [0,0,0]], [1, [1,1,1]]]}]})",
       R"({"name": "Keys", "tracks": [{"property": "active", "keys": [[0, true], [0.75, true]]},
                                     {"property": "localScale", "keys": [[0.5, [1,1,1]], [1.5, [2,2,2]]]}]})",
       R"({"name": "Events", "tracks": [{"property": "localScale", "keys": [[0, [1,1,1]]]}],
          "events": [{"time": 3, "method": "Hit"}]})",
       R"({"name": "Empty"})"});
  EXPECT_FLOAT_EQ(a.GetClipLength("Given"), 2.5f);
  // The first track ends at 0.75 s and the second at 1.5 s, so the length is 1.5.
  EXPECT_FLOAT_EQ(a.GetClipLength("Keys"), 1.5f);
  EXPECT_FLOAT_EQ(a.GetClipLength("Events"), 3);
  // A clip without content and a name that does not exist both report 0, so the length alone
  // cannot tell them apart.
  EXPECT_FLOAT_EQ(a.GetClipLength("Empty"), 0);
  EXPECT_FLOAT_EQ(a.GetClipLength("Missing"), 0);

  // A clip with a given length plays that long, holding its last key.
  a.Play("Given");
  // At 2 s the last key, at 1 s, is long past, yet the clip goes on until its given 2.5 s. No
  // "wrap" is named, so it plays once and then stops.
  Run(2.0f);
  EXPECT_TRUE(a.IsPlaying());
  Run(0.5f);
  EXPECT_FALSE(a.IsPlaying());
}

// Events at the start, middle and end of a one-second clip (declared out of order).
std::string Ticking(const char* wrap) {
  // No length is given, so the last event sets it to 1 s.
  return std::string(R"({"name": "Tick", "wrap": ")") + wrap + R"(", "tracks": [],
    "events": [{"time": 0.5, "method": "Ping", "arg": "mid"}, {"time": 0, "method": "Ping", "arg": "start"},
               {"time": 1, "method": "Ping", "arg": "end"}]})";
}

// The frame length varies per case, because the number of events that fall into one frame is what
// is being tested.
struct EventCase {
  const char* label;
  const char* wrap;
  float dt;
  int frames;
  std::vector<std::string> expected;
};

class EventTest : public AnimTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventTest, EachEventFiresOncePerPassInTimeOrder) {
  const EventCase& c = GetParam();
  Animation& a = Animated("clock", {Ticking(c.wrap)});
  auto* probe = a.gameObject().AddComponent<AnimProbe>();
  a.Play("Tick");
  // Step is called directly, since Run always uses frames of kDt.
  te.Step(c.frames, c.dt);
  std::vector<std::string> got;
  // This drops the five characters of "Ping:" and leaves the event's argument.
  for (const auto& call : probe->calls) got.push_back(call.substr(5));
  EXPECT_EQ(got, c.expected);
}

// Events may not be lost or repeated when frames are long. One 5 s frame over a 1 s clip still
// fires all three, and the two frames after it add none. In a loop, the end of one pass fires
// before the start of the next although both fall on the same moment: a single 2.25 s frame gives
// two full passes and then the start of the third.
INSTANTIATE_TEST_SUITE_P(
    Passes, EventTest,
    ::testing::Values(EventCase{"once_small_steps", "once", kDt, 200, {"start", "mid", "end"}},
                      EventCase{"once_one_big_step", "once", 5.0f, 3, {"start", "mid", "end"}},
                      EventCase{"loop_small_steps",
                                "loop",
                                kDt,
                                160,  // 2.5 s
                                {"start", "mid", "end", "start", "mid", "end", "start", "mid"}},
                      EventCase{"loop_steps_across_the_wrap",
                                "loop",
                                0.4f,
                                5,  // 2.0 s
                                {"start", "mid", "end", "start", "mid", "end", "start"}},
                      EventCase{"loop_several_passes_in_one_frame",
                                "loop",
                                2.25f,
                                1,
                                {"start", "mid", "end", "start", "mid", "end", "start"}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Play alone does not fire the event at time 0. It waits for the first frame in which the clip's
// time moves, and the 30 frozen frames before that neither fire it nor use it up.
TEST_F(AnimTest, EventsDoNotFireWhileTheClipStandsStill) {
  Animation& a = Animated("clock", {Ticking("loop")});
  auto* probe = a.gameObject().AddComponent<AnimProbe>();
  engine().time().timeScale = 0;
  a.Play("Tick");
  Step(30);
  EXPECT_TRUE(probe->calls.empty());
  engine().time().timeScale = 1;
  Step();
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Ping:start"});
}

TEST_F(AnimTest, EventsReachTheNearestObjectWithAReceiver) {
  // The camera's walk clip calls a method that lives on the player (its parent).
  platform::GameObject& player = engine().CreateObject("Player");
  // The probe sits on the parent only, so the event has to climb from the camera to find a
  // receiver.
  auto* onPlayer = player.AddComponent<AnimProbe>();
  // The event at 0.1 s also sets the clip's length, and the clip plays once, so 0.25 s yields
  // exactly one call.
  Animation& cam = Animated("Camera", {R"({"name": "Walk", "events": [{"time": 0.1, "method": "Hit"}]})"});
  cam.transform().SetParent(&player.transform());
  cam.Play("Walk");
  Run(0.25f);
  EXPECT_EQ(onPlayer->calls, std::vector<std::string>{"Hit"});

  // Once the animated object has its own receiver, the parent hears nothing.
  auto* onCamera = cam.gameObject().AddComponent<AnimProbe>();
  cam.Stop();
  cam.Play("Walk");
  Run(0.25f);
  EXPECT_EQ(onCamera->calls, std::vector<std::string>{"Hit"});
  // The count is still 1 from the first run: the event goes to the nearest receiver and does not
  // travel further up.
  EXPECT_EQ(onPlayer->calls.size(), 1u);
}

// The event's receiver is the Animation component itself, whose Play is callable by name. The
// playing clip therefore changes while the player is still handling the old clip's events, and the
// end of the old clip must not stop the new one.
TEST_F(AnimTest, AnEventCanPlayTheNextClip) {
  Animation& a = Animated(
      "door",
      {R"({"name": "Open", "length": 0.5, "events": [{"time": 0.5, "method": "Play", "arg": "Swing"}]})",
       Slide("loop", 1, "Swing")});
  a.Play("Open");
  Run(0.5f);
  EXPECT_TRUE(a.IsPlaying("Swing"));
  Run(0.25f);
  // Swing has run for 0.25 s, so x is 2.5; it began at its own start and took over no time from
  // Open.
  EXPECT_NEAR(X(a), 2.5f, 1e-3f);
}

// In 1 s the 0.25 s loop passes its event four times, yet only one line is logged, so a faulty
// clip cannot flood the log.
TEST_F(AnimTest, EventWithoutReceiverIsLoggedOnce) {
  Animation& a = Animated("clock", {R"({"name": "Beat", "wrap": "loop", "length": 0.25,
                                        "events": [{"time": 0.1, "method": "NoSuchMethod"}]})"});
  a.Play("Beat");
  Run(1.0f);
  EXPECT_EQ(LogCount("no receiver for event \"NoSuchMethod\""), 1);
}

// Paths are relative to the object with the Animation and step through child names, as in
// "Arm/Hand". A track without a path acts on that object itself, either on its transform or on a
// component field written as type, field and optional element.
TEST_F(AnimTest, TracksAnimateChildrenActiveFlagsAndRegisteredFields) {
  platform::GameObject& rig = engine().CreateObject("Rig");
  platform::GameObject& arm = engine().CreateObject("Arm");
  platform::GameObject& hand = engine().CreateObject("Hand");
  platform::GameObject& light = engine().CreateObject("Light");
  arm.transform().SetParent(&rig.transform());
  hand.transform().SetParent(&arm.transform());
  light.transform().SetParent(&rig.transform());
  // The light starts inactive, so the path lookup must also find inactive children, or a clip
  // could not switch one on.
  light.SetActive(false);
  auto* probe = rig.AddComponent<AnimProbe>();
  auto* a = rig.AddComponent<Animation>();
  a->AddClip(Clip(R"({"name": "All", "tracks": [
      {"path": "Arm/Hand", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [2, 4, 6]]]},
      {"path": "Arm", "property": "localRotation", "keys": [[0, [0, 0, 0]], [1, [0, 270, 0]]]},
      {"path": "Light", "property": "active", "keys": [[0, false], [0.75, true]]},
      {"property": "localScale.y", "keys": [[0, 1], [1, 3]]},
      {"property": "AnimProbe.level", "keys": [[0, 0], [1, 10]]},
      {"property": "AnimProbe.count", "keys": [[0, 0], [1, 3]]},
      {"property": "AnimProbe.flag", "keys": [[0, false], [0.5, true]]},
      {"property": "AnimProbe.tint.a", "keys": [[0, 1], [1, 0]]}]})"));
  a->Play("All");
  Run(0.5f);
  Vec3 h = hand.transform().localPosition();
  EXPECT_NEAR(h.x, 1, 1e-3f);
  EXPECT_NEAR(h.y, 2, 1e-3f);
  EXPECT_NEAR(h.z, 3, 1e-3f);
  // Half of 270 degrees. The keys are interpolated as angles, not as the shortest turn between two
  // rotations.
  EXPECT_NEAR(arm.transform().localEulerAngles().y, 135, 1e-2f);
  // Booleans do not blend: the light keeps the value of its last key until 0.75 s is reached,
  // while the flag below has just met its key at 0.5 s.
  EXPECT_FALSE(light.activeSelf());
  Vec3 s = rig.transform().localScale();
  // The track names only the y element, so x and z must keep their values.
  EXPECT_FLOAT_EQ(s.x, 1);
  EXPECT_NEAR(s.y, 2, 1e-3f);
  EXPECT_FLOAT_EQ(s.z, 1);
  EXPECT_NEAR(probe->level, 5, 1e-3f);
  EXPECT_EQ(probe->count, 2);  // 1.5 rounds to 2
  EXPECT_TRUE(probe->flag);
  EXPECT_NEAR(probe->tint.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(probe->tint.r, 0.2f);  // the other channels are untouched
  EXPECT_FLOAT_EQ(probe->tint.b, 0.6f);

  Run(0.25f);  // t = 0.75: past 180 degrees the angle keeps going the long way round
  // 270 * 0.75 is 202.5. The short way round would go from 0 to -90 and read 292.5 here.
  EXPECT_NEAR(arm.transform().localEulerAngles().y, 202.5f, 1e-2f);
  EXPECT_TRUE(light.activeSelf());
}

// A held pose is not converted again frame after frame, yet a part turned
// by something else (game code, the look-at pass) between two frames is put
// back into the clip's pose at the next one.
TEST_F(AnimTest, AHeldRotationIsPutBackAfterSomethingElseTurnsThePart) {
  platform::GameObject& rig = engine().CreateObject("Rig");
  platform::GameObject& head = engine().CreateObject("Head");
  head.transform().SetParent(&rig.transform());
  auto* a = rig.AddComponent<Animation>();
  // One key makes the pose constant, and the given length with "loop" keeps the clip playing
  // throughout the test.
  a->AddClip(Clip(R"({"name": "Hold", "wrap": "loop", "length": 1, "tracks": [
      {"path": "Head", "property": "localRotation", "keys": [[0, [10, 20, 0]]]}]})"));
  a->Play("Hold");
  Run(0.25f);
  const platform::Quat pose = head.transform().localRotation();
  EXPECT_NEAR(head.transform().localEulerAngles().y, 20, 1e-3f);
  // The stamp changes when the transform is written, so an equal stamp after 16 more frames shows
  // that none of them wrote the rotation again.
  const uint64_t stamp = head.transform().changeStamp();
  Run(0.25f);
  EXPECT_EQ(head.transform().changeStamp(), stamp) << "the same pose again leaves the part as it is";
  head.transform().SetLocalEulerAngles({0, 90, 0});
  Run(kDt);
  // Compared exactly, without a tolerance: the pose put back must be the very same rotation, not a
  // nearby one.
  EXPECT_EQ(head.transform().localRotation(), pose);
  // The same from a rotation that another track of another clip set.
  a->AddClip(Clip(R"({"name": "Turn", "tracks": [
      {"path": "Head", "property": "localRotation", "keys": [[0, [0, -45, 0]]]}]})"));
  a->Play("Turn");
  Run(kDt);
  // -45 degrees reads back as 315. The clip's only key is at 0, so its length is 0, and it still
  // sets its pose in its first frame.
  EXPECT_NEAR(head.transform().localEulerAngles().y, 315, 1e-3f);
  // The key of Hold is the same as when it last played, so a check on the clip's own values alone
  // would wrongly skip the write. The current rotation of the part has to count as well.
  a->Play("Hold");
  Run(kDt);
  EXPECT_EQ(head.transform().localRotation(), pose);
}

TEST_F(AnimTest, TracksThatDoNotFitAreLoggedOnceAndTheRestStillPlays) {
  platform::GameObject& o = engine().CreateObject("Lamp");
  o.AddComponent<AnimProbe>();
  auto* a = o.AddComponent<Animation>();
  // The first six tracks each fail for a different reason, and the last one is sound. A track that
  // does not fit its object is skipped at play time and does not stop the clip.
  a->AddClip(Clip(R"({"name": "Bad", "wrap": "loop", "length": 0.5, "tracks": [
      {"path": "Nope", "property": "localPosition", "keys": [[0, [0, 0, 0]]]},
      {"property": "Missing.level", "keys": [[0, 1]]},
      {"property": "AnimProbe.nothing", "keys": [[0, 1]]},
      {"property": "AnimProbe.tint.q", "keys": [[0, 1]]},
      {"property": "AnimProbe.level.x", "keys": [[0, 1]]},
      {"property": "localPosition", "keys": [[0, 1]]},
      {"property": "localScale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}]})"));
  a->Play("Bad");
  // 1.25 s is two and a half passes of the 0.5 s clip, so a message repeated per pass or per frame
  // would raise the counts below.
  Run(1.25f);
  for (const char* why :
       {"no child at \"Nope\"", "has no Missing", "has no field \"nothing\"", "no element \"q\"",
        "a single value has no elements", "keys hold 1 value(s), the property 3"})
    EXPECT_EQ(LogCount(why), 1) << why;
  // The given length cuts the clip short of its key at 1 s, but that key still sets the slope: at
  // 0.25 s the scale is 1 + 2 * 0.25 = 1.5.
  EXPECT_NEAR(o.transform().localScale().x, 1.5f, 1e-3f);  // t wrapped to 0.25 at a 0.5 s length
}

TEST_F(AnimTest, UnknownClipIsRefusedAndLoggedOnce) {
  Animation& a = Animated("cam", {Slide("once")});
  // Every call must return false, while the message appears for the first one only.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(a.Play("Run"));  // the player asks every frame
  EXPECT_EQ(LogCount("no clip named \"Run\""), 1);
  EXPECT_FALSE(a.IsPlaying());
}

TEST_F(AnimTest, DeactivationStopsAndPlayAutomaticallyStartsOver) {
  te.Load(R"({"scene": "T", "objects": [
    {"id": "lives", "components": [
      {"type": "Animation", "playAutomatically": true,
       "clips": [{"name": "LifesCount", "wrap": "loop", "length": 2,
                  "tracks": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [2, [3, 3, 3]]]}]}]}]}]})");
  platform::GameObject& o = te.Object("lives");
  auto* a = o.GetComponent<Animation>();
  // No frame has been stepped yet, so playAutomatically takes effect during the load itself.
  EXPECT_TRUE(a->IsPlaying("LifesCount"));
  Run(1.0f);
  o.SetActive(false);
  EXPECT_FALSE(a->IsPlaying());
  o.SetActive(true);
  Run(0.5f);
  // The scale grows by 1 per second here: 0.5 s from the start gives 1.5, and going on from 1 s
  // would give 2.5.
  EXPECT_NEAR(o.transform().localScale().x, 1.5f, 1e-3f);  // from the start, not from 1 s
}

// The track path uses the object's name "Leaf", while te.Object looks up the id "leaf". The child
// is declared after the door, so the path can only be resolved once the scene's parents are
// linked.
TEST_F(AnimTest, SceneFilesDeclareClipsAndDumpThePlayingClip) {
  te.Load(R"({"scene": "T", "objects": [
    {"id": "door", "components": [
      {"type": "Animation", "clips": [
        {"name": "OpenA", "speed": 2, "tracks": [{"path": "Leaf", "property": "localRotation",
                                                   "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]},
        {"name": "CloseA", "tracks": [{"path": "Leaf", "property": "localRotation",
                                        "keys": [[0, [0, 90, 0]], [1, [0, 0, 0]]]}]}]}]},
    {"id": "leaf", "name": "Leaf", "parent": "door"}]})");
  auto* a = te.Object("door").GetComponent<Animation>();
  // Play is called by name through the type registry, which checks that it can be invoked with a
  // clip name as its value.
  ASSERT_TRUE(platform::InvokeMethod(*a, "Play", {platform::Value("OpenA")}).ok());
  Run(0.25f);
  // 0.25 s at speed 2 is clip time 0.5, half of the 90 degrees.
  EXPECT_NEAR(te.Object("leaf").transform().localEulerAngles().y, 45, 1e-2f);
  platform::Value dump = a->typeInfo()->Dump(*a);
  // ASSERT protects the next line, which dereferences the result of Find.
  ASSERT_NE(dump.Find("playing"), nullptr);
  EXPECT_EQ(dump.Find("playing")->AsString(), "OpenA");
  Run(0.5f);
  // After 0.75 s in total the clip has passed its end at speed 2. The dump still has the "playing"
  // entry, now as an empty string.
  EXPECT_EQ(a->typeInfo()->Dump(*a).Find("playing")->AsString(), "");
  EXPECT_NEAR(te.Object("leaf").transform().localEulerAngles().y, 90, 1e-2f);
  // Stop must also succeed when no clip is playing.
  ASSERT_TRUE(platform::InvokeMethod(*a, "Stop", {}).ok());
}

// The clip is JSON text for a single clip, and the fragment is the part of the error message that
// tells the author what to correct.
struct BadClip {
  const char* label;
  const char* clip;
  const char* fragment;
};

class BadClipTest : public AnimTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(BadClipTest, SceneIsRefusedWithAClearMessage) {
  // The clip is set into a minimal scene so that it passes through the real scene loader. The
  // closing text ends, in order, the clips, the component, its list, the object, its list and the
  // scene.
  std::string scene =
      std::string(
          R"({"scene": "T", "objects": [{"id": "o", "components": [{"type": "Animation", "clips": [)") +
      GetParam().clip + "]}]}]}";
  platform::Status s = engine().scenes().LoadFromText(scene, "bad.json");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find(GetParam().fragment), std::string::npos) << s.message();
  // The message must also name the field, so that the author is led to the right place in the
  // scene.
  EXPECT_NE(s.message().find("clips"), std::string::npos) << s.message();
}

// Faults visible in the clip text alone refuse the whole scene, unlike tracks that merely do not
// fit an object, which are logged at play time. Unknown keys belong here because "lenght" would
// otherwise be dropped and the length taken from keys or events. All keys of a track need the
// width of the first one: three numbers followed by a single one cannot be blended.
INSTANTIATE_TEST_SUITE_P(
    Content, BadClipTest,
    ::testing::Values(
        BadClip{"no_name", R"({"wrap": "once"})", "needs a \"name\""},
        BadClip{"unknown_wrap", R"({"name": "A", "wrap": "pingpong"})", "\"wrap\" must be"},
        BadClip{"misspelt_key", R"({"name": "A", "lenght": 1})", "unknown clip key \"lenght\""},
        BadClip{
            "keys_out_of_order",
            R"({"name": "A", "tracks": [{"property": "localScale", "keys": [[1, [1,1,1]], [0, [2,2,2]]]}]})",
            "ascending"},
        BadClip{"keys_of_different_widths",
                R"({"name": "A", "tracks": [{"property": "localScale", "keys": [[0, [1,1,1]], [1, 2]]}]})",
                "holds 1 value(s), the first key 3"},
        BadClip{"track_without_keys", R"({"name": "A", "tracks": [{"property": "localScale", "keys": []}]})",
                "non-empty \"keys\""},
        BadClip{"event_without_method", R"({"name": "A", "events": [{"time": 1}]})", "\"method\""},
        BadClip{"negative_event_time", R"({"name": "A", "events": [{"time": -1, "method": "Hit"}]})",
                "\"time\""}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
