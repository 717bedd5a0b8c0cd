// Sound: reports of every play, volumes, playing state over time, distance
// attenuation, the listener, and reading WAV files. Clips are written into a
// temporary assets folder by the fixture.

#include "platform/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/app/assets.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"
#include "scenarios/engine/test_engine.h"

namespace {

namespace fs = std::filesystem;
using platform::Audio;
using platform::AudioBackend;
using platform::AudioSource;
using platform::AudioSystem;
using platform::Value;
using platform::Vec3;

// A power of two, so frame times add up without rounding and a clip of 0.5 s ends on frame 32
// exactly.
constexpr float kDt = 1.0f / 64.0f;

// A constant level, as the tests care only for length and format. Samples are interleaved, so the
// frame count is multiplied by the channels: 1 s of stereo at 11025 Hz is 22050 values.
std::vector<int16_t> Tone(float seconds, int rate, int channels = 1) {
  return std::vector<int16_t>(static_cast<size_t>(seconds * rate) * channels, 1000);
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives every test an engine and an assets folder with three clips: "beep" (0.5 s, mono), "hum" (1
// s, stereo) and "broken", which is not a WAV file at all.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = platform::AssetsRoot();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterized tests contain a slash ("Name/0"), which would turn the folder name
    // into a nested path.
    std::replace(name.begin(), name.end(), '/', '_');
    root = fs::temp_directory_path() / ("creak_audio_" + std::to_string(::getpid()) + "_" + name);
    fs::create_directories(root / "sounds");
    WriteFile(root / "sounds" / "beep.wav", platform::EncodeWav16(Tone(0.5f, 8000), 1, 8000));
    WriteFile(root / "sounds" / "hum.wav", platform::EncodeWav16(Tone(1.0f, 11025, 2), 2, 11025));
    std::ofstream(root / "sounds" / "broken.wav") << "not a sound";
    platform::SetAssetsRoot(root.string());
    te = std::make_unique<creak::testing::TestEngine>();
    reports = std::make_unique<creak::testing::ReportRecorder>(*te);
  }
  void TearDown() override {
    // Taken down in reverse order: the recorder was built on the engine and goes first, then the
    // engine, and only then the folder its clips came from.
    reports.reset();
    te.reset();
    platform::SetAssetsRoot(previousRoot);
    fs::remove_all(root);
  }
  platform::Engine& engine() { return te->engine(); }
  AudioSystem& system() { return *engine().Get<AudioSystem>(); }
  // Rounds to whole frames: 0.25 s is 16 frames, and 0.1 s (6.4 frames) becomes 6.
  void Run(float seconds) { te->Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  // Makes a new object with a source on it. The clip is assigned only after the component was
  // added, so the tests start the sound themselves.
  AudioSource& Source(Vec3 at, const std::string& clip = "beep") {
    platform::GameObject& o = engine().CreateObject("speaker");
    o.transform().SetPosition(at);
    auto* s = o.AddComponent<AudioSource>();
    s->clip = clip;
    return *s;
  }
  /// Sound reports as compact JSON lines.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const Value& r : reports->all())
      if (r.Find("sound")) out.push_back(r.ToJson());
    return out;
  }
  // Counts the log reports that contain the fragment; log values that are not strings are passed
  // over.
  int LogCount(const std::string& fragment) const {
    int n = 0;
    for (const auto& v : reports->Of("log"))
      if (v.IsString() && v.AsString().find(fragment) != std::string::npos) ++n;
    return n;
  }

  std::string previousRoot;
  fs::path root;
  std::unique_ptr<creak::testing::TestEngine> te;
  std::unique_ptr<creak::testing::ReportRecorder> reports;
};

TEST_F(AudioTest, EveryPlayIsReportedWhereItPlays) {
  Audio::PlayClipAtPoint(engine(), "beep", {1, 2, 3}, 0.5f);
  AudioSource& s = Source({4, 0, -2});
  s.Play();
  s.PlayOneShot("hum", 0.5f);
  s.transform().SetPosition({5, 0, 0});  // the report is where the sound began
  Run(0.1f);
  s.PlayOneShot("");  // no clip: no sound
  // The reports come in the order of the calls, and the one-shot's 0.5 volume does not appear in
  // them.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{R"({"sound":"beep","at":[1.0,2.0,3.0]})",
                                                R"({"sound":"beep","at":[4.0,0.0,-2.0]})",
                                                R"({"sound":"hum","at":[4.0,0.0,-2.0]})"}));
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabledFromAScene) {
  te->Load(R"({"scene": "T", "objects": [
    {"id": "amb", "position": [0, 1, 0], "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
    {"id": "quiet", "components": [{"type": "AudioSource", "clip": "beep", "playOnAwake": false}]},
    {"id": "empty", "components": [{"type": "AudioSource"}]}]})");
  // Only "amb" is heard: "quiet" opts out of playing on awake, and "empty" has no clip to play.
  EXPECT_EQ(Sounds(), std::vector<std::string>{R"({"sound":"hum","at":[0.0,1.0,0.0]})"});
  EXPECT_TRUE(te->Object("amb").GetComponent<AudioSource>()->isPlaying());
  te->Object("amb").SetActive(false);
  EXPECT_FALSE(te->Object("amb").GetComponent<AudioSource>()->isPlaying());
  te->Object("amb").SetActive(true);
  // Disabling stopped the sound, and enabling the object again plays it from the start, which is
  // reported as a second sound.
  EXPECT_EQ(Sounds().size(), 2u);
}

// A report says what the game asked for, not what could be heard, so clips that cannot be read are
// still reported at each play. The log names each such clip once, and no voice is made for it.
TEST_F(AudioTest, AMissingOrBrokenClipIsReportedLoggedOnceAndSilent) {
  AudioSource& s = Source({0, 0, 0}, "creak_missing");
  for (int i = 0; i < 3; ++i) {
    s.Play();
    Audio::PlayClipAtPoint(engine(), "broken", {0, 0, 0});
  }
  EXPECT_EQ(Sounds().size(), 6u);  // the game asked for six sounds
  EXPECT_EQ(LogCount("Sound \"creak_missing\" is silent: cannot open"), 1);
  EXPECT_EQ(LogCount("Sound \"broken\" is silent"), 1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(system().Voices().empty());
  // A clip that cannot be read has length 0, so code that waits for its end does not wait.
  EXPECT_FLOAT_EQ(Audio::ClipLength(engine(), "creak_missing"), 0);
}

struct VolumeCase {
  float set;
  float stored;
};

class VolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, SourceAndListenerVolumesStayWithinZeroAndOne) {
  AudioSource& s = Source({0, 0, 0});
  s.Play();
  s.SetVolume(GetParam().set);
  EXPECT_FLOAT_EQ(s.volume(), GetParam().stored);
  // A source turned down to 0 keeps its voice, so the sound goes on in silence and can be turned
  // up again.
  ASSERT_EQ(system().Voices().size(), 1u);
  EXPECT_FLOAT_EQ(system().Voices()[0].gain, GetParam().stored);  // a playing clip follows at once

  Audio::SetListenerVolume(engine(), GetParam().set);
  EXPECT_FLOAT_EQ(Audio::ListenerVolume(engine()), GetParam().stored);

  // Scene files go through the same clamp.
  auto* field = s.typeInfo()->FindField("volume");
  // Sets the field through the type registry as a scene load would, to show that this path does
  // not get round the clamp.
  ASSERT_TRUE(field->set(s, Value(GetParam().set), nullptr).ok());
  EXPECT_FLOAT_EQ(s.volume(), GetParam().stored);
}

// Both ends, 0 and 1, are kept as they are; only values beyond them are pulled in.
INSTANTIATE_TEST_SUITE_P(Clamp, VolumeTest,
                         ::testing::Values(VolumeCase{0.3f, 0.3f}, VolumeCase{-0.5f, 0}, VolumeCase{1.5f, 1},
                                           VolumeCase{0, 0}, VolumeCase{1, 1}));

TEST_F(AudioTest, ListenerVolumeStartsAtOne) { EXPECT_FLOAT_EQ(Audio::ListenerVolume(engine()), 1); }

TEST_F(AudioTest, PlayingLastsTheClipLengthInUnscaledTime) {
  AudioSource& s = Source({0, 0, 0});  // beep: 0.5 s
  EXPECT_FLOAT_EQ(Audio::ClipLength(engine(), "beep"), 0.5f);
  s.Play();
  // Stays 0 for the rest of the test, so every wait below depends on unscaled time.
  engine().time().timeScale = 0;  // a paused game still hears its sounds out
  Run(0.25f);
  EXPECT_TRUE(s.isPlaying());
  Run(0.25f);
  // 0.25 + 0.25 is exactly the clip's 0.5 s: a clip is over on the frame that reaches its length,
  // not on the one after.
  EXPECT_FALSE(s.isPlaying());

  s.Play();
  Run(0.25f);
  s.Play();  // restarts
  // Without the restart 0.25 + 0.375 = 0.625 s would be past the end; counted from the second Play
  // it is only 0.375.
  Run(0.375f);
  EXPECT_TRUE(s.isPlaying());

  s.loop = true;
  s.Play();
  // Six lengths of the clip, so only looping can keep it playing.
  Run(3.0f);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());

  s.loop = false;
  s.PlayOneShot("hum");  // over the source: its own clip stays silent
  EXPECT_FALSE(s.isPlaying());
  // The single voice is the one-shot, which also shows that the stopped loop left none behind.
  EXPECT_EQ(system().Voices().size(), 1u);
  s.SetEnabled(false);  // disabling silences the one-shot too
  EXPECT_TRUE(system().Voices().empty());
}

struct GainCase {
  float distance;
  float gain;
};

// The curve with its default range: 1 divided by the distance, with the distance held between 1
// and 500 m.
class DistanceGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(DistanceGainTest, InverseDistanceFromOneMetreHeldAtTheFarEnd) {
  EXPECT_NEAR(Audio::DistanceGain(GetParam().distance), GetParam().gain, 1e-6f);
}

// Below 1 m the gain stays 1, which also keeps a distance of 0 from dividing by zero. Beyond 500 m
// it stays at 1/500 = 0.002 and never reaches silence.
INSTANTIATE_TEST_SUITE_P(Curve, DistanceGainTest,
                         ::testing::Values(GainCase{0, 1}, GainCase{0.5f, 1}, GainCase{1, 1},
                                           GainCase{2, 0.5f}, GainCase{4, 0.25f}, GainCase{500, 0.002f},
                                           GainCase{5000, 0.002f}));

TEST_F(AudioTest, OneShotsAtAPointFadeWithDistanceFromTheListener) {
  platform::GameObject& ears = engine().CreateObject("camera");
  ears.AddComponent<platform::AudioListener>();
  Audio::PlayClipAtPoint(engine(), "hum", {0, 0, 4}, 0.8f);
  // No frame has run yet: the voice exists and has its distance gain from the moment it starts. At
  // 4 m that is 1/4 of the 0.8 asked for, so 0.2.
  ASSERT_EQ(system().Voices().size(), 1u);
  EXPECT_NEAR(system().Voices()[0].gain, 0.8f * 0.25f, 1e-5f);

  ears.transform().SetPosition({0, 0, 2});  // walk towards it
  Run(kDt);
  // The gain is worked out again each frame from where the listener is now: 2 m gives 1/2 of 0.8.
  EXPECT_NEAR(system().Voices()[0].gain, 0.8f * 0.5f, 1e-5f);

  // A positional source follows its object; an even one ignores distance.
  AudioSource& near = Source({0, 0, 0}, "hum");
  near.spatial = true;
  near.loop = true;
  near.Play();
  AudioSource& even = Source({0, 0, 100}, "hum");
  even.loop = true;
  even.Play();
  // Moved after Play, so the voice has to pick up the new place on the next frame.
  near.transform().SetPosition({0, 0, 10});
  Run(kDt);
  std::vector<platform::VoiceInfo> v = system().Voices();
  // Voices are listed in the order they started: the one-shot, which lasts 1 s and is still
  // sounding, then "near", then "even".
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[1].position, (Vec3{0, 0, 10}));
  // The listener stands at z 2 and the source at z 10, so 8 m apart: 1/8.
  EXPECT_NEAR(v[1].gain, 0.125f, 1e-5f);
  EXPECT_FALSE(v[2].positional);
  EXPECT_FLOAT_EQ(v[2].gain, 1);
}

struct RangeCase {
  const char* label;
  float distance, minDistance, maxDistance;
  float gain;
};

class DistanceRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DistanceRangeTest, FullWithinMinFadingToMaxThenHeld) {
  const RangeCase& c = GetParam();
  EXPECT_NEAR(Audio::DistanceGain(c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6f);
}

// With a min of 0, 0.5 m gives 0.01/0.5 = 0.02. A max that is not a number reads as min, so
// distance no longer matters and the gain is 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DistanceRangeTest,
    ::testing::Values(RangeCase{"inside_min", 1.5f, 2, 10, 1}, RangeCase{"at_min", 2, 2, 10, 1},
                      RangeCase{"between", 4, 2, 10, 0.5f}, RangeCase{"at_max", 10, 2, 10, 0.2f},
                      RangeCase{"beyond_max", 50, 2, 10, 0.2f},
                      // A max under min reads as min: nothing fades.
                      RangeCase{"min_above_max", 50, 10, 2, 1}, RangeCase{"min_equals_max", 50, 3, 3, 1},
                      // A min under 1 cm (or not a number) reads as 1 cm, never as silence.
                      RangeCase{"zero_min", 0.5f, 0, 10, 0.02f},
                      RangeCase{"negative_min", 0.5f, -4, 10, 0.02f},
                      RangeCase{"nan_min", 0.5f, std::nanf(""), 10, 0.02f},
                      RangeCase{"nan_max", 50, 2, std::nanf(""), 1}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// The listener is at the origin. The three scene sources start on load and hold voices 0 to 2; the
// three one-shots follow as 3 to 5.
TEST_F(AudioTest, SourcesAndOneShotsFadeOverTheirOwnRange) {
  te->Load(R"({"scene": "T", "objects": [
    {"id": "ears", "components": [{"type": "AudioListener"}]},
    {"id": "near", "position": [0, 0, 4], "components": [{"type": "AudioSource", "clip": "hum", "loop": true,
      "spatial": true, "minDistance": 2, "maxDistance": 10, "volume": 0.5}]},
    {"id": "even", "position": [0, 0, 40], "components": [{"type": "AudioSource", "clip": "hum", "loop": true,
      "minDistance": 2, "maxDistance": 10}]},
    {"id": "odd", "position": [0, 0, 40], "components": [{"type": "AudioSource", "clip": "hum", "loop": true,
      "spatial": true, "minDistance": 10, "maxDistance": 2}]}]})");
  AudioSource& near = *te->Object("near").GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(near.minDistance, 2);
  EXPECT_FLOAT_EQ(near.maxDistance, 10);
  near.PlayOneShot("beep", 0.5f);                                    // from the source: its range
  Audio::PlayClipAtPoint(engine(), "beep", {0, 0, 8}, 1.0f, 4, 16);  // a range of its own
  Audio::PlayClipAtPoint(engine(), "beep", {0, 0, 8});               // the default range

  std::vector<platform::VoiceInfo> v = system().Voices();
  ASSERT_EQ(v.size(), 6u);
  // The distance gain 2/4 times the source's volume 0.5.
  EXPECT_NEAR(v[0].gain, 0.5f * 0.5f, 1e-6f);  // 4 m over 2..10 m
  EXPECT_EQ(v[0].range.min, 2);
  EXPECT_EQ(v[0].range.max, 10);
  EXPECT_FLOAT_EQ(v[1].gain, 1) << "an even source ignores its range";
  EXPECT_FLOAT_EQ(v[2].gain, 1) << "a max under min leaves the source unfaded";
  // The scene says max 2 with min 10; the voice carries the corrected range, with max raised to
  // min.
  EXPECT_EQ(v[2].range.max, 10);
  // A one-shot is scaled by its own 0.5, by the source's volume 0.5 and by the distance gain 0.5,
  // which makes 0.125.
  EXPECT_NEAR(v[3].gain, 0.25f * 0.5f, 1e-6f) << "the one-shot";
  EXPECT_NEAR(v[4].gain, 0.5f, 1e-6f) << "8 m over 4..16 m";
  EXPECT_NEAR(v[5].gain, 0.125f, 1e-6f) << "8 m over 1..500 m";

  // Walking away: held at min / max from max on.
  te->Object("ears").transform().SetPosition({0, 0, -40});
  Run(kDt);
  // The vector is a copy taken at the time of the call, so it must be fetched again to see the new
  // gains.
  v = system().Voices();
  ASSERT_GE(v.size(), 1u);
  // 44 m away counts as the max of 10 m: 2/10 = 0.2, times the volume 0.5.
  EXPECT_NEAR(v[0].gain, 0.5f * 0.2f, 1e-6f);
}

// An engine with nothing but the null sound output. Clips still load, because the assets root is
// shared by the whole process and the fixture has set it.
TEST_F(AudioTest, WithoutAnyDeviceEverythingButTheSoundItselfWorks) {
  platform::Engine bare;
  creak::testing::ReportRecorder bareReports(bare);
  bare.AddSubsystem(std::make_unique<AudioSystem>(bare, AudioBackend::Null));
  platform::GameObject& o = bare.CreateObject("speaker");
  auto* s = o.AddComponent<AudioSource>();
  s->clip = "beep";
  s->Play();
  Audio::PlayClipAtPoint(bare, "beep", {1, 1, 1});
  EXPECT_FALSE(bare.Get<AudioSystem>()->hasDevice());
  // Without a device the engine's own clock has to decide how long a sound plays, so game code
  // waiting on isPlaying behaves the same.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(bareReports.Of("sound").size(), 2u);
  EXPECT_TRUE(Sounds().empty()) << "the fixture's engine hears nothing of another";
  // 40 frames are 0.625 s, past the 0.5 s of the beep.
  for (int i = 0; i < 40; ++i) bare.Step(kDt);
  EXPECT_FALSE(s->isPlaying());
}

// Everything the game and a test can learn of the sounds, frame by frame:
// the reports, each live voice with its gain, and whether a source plays.
std::vector<std::string> SoundTranscript(AudioBackend backend) {
  // The platform is left out here and installed below, so that the options can choose the sound
  // output.
  creak::testing::TestEngine te(/*withPlatform=*/false);
  platform::PlatformOptions options;
  options.soundDevice = backend == AudioBackend::OpenAl;
  platform::InstallPlatform(te.engine(), options);
  AudioSystem& system = *te->Get<AudioSystem>();
  // The output must be the one asked for. If OpenAL gave way to the null output, the caller would
  // compare two null runs and prove nothing.
  EXPECT_EQ(system.backend(), backend);
  EXPECT_EQ(system.hasDevice(), backend == AudioBackend::OpenAl);

  platform::GameObject& ears = te->CreateObject("ears");
  ears.AddComponent<platform::AudioListener>();
  platform::GameObject& speaker = te->CreateObject("speaker");
  speaker.transform().SetPosition({0, 0, 4});
  auto* hum = speaker.AddComponent<AudioSource>();
  hum->clip = "hum";
  hum->loop = true;
  hum->spatial = true;

  std::vector<std::string> lines;
  creak::testing::ReportRecorder reports(te);
  // Counts the reports already written out, so each one lands on the line of the frame that made
  // it and the timing is compared as well.
  size_t reported = 0;
  // 80 frames are 1.25 s. The last sounds start at frame 30 and last 32 frames, so the closing
  // frames must be quiet.
  for (int frame = 0; frame < 80; ++frame) {
    // The actions run before the step, so a line shows the world after that frame has taken them
    // in.
    switch (frame) {
      case 0:
        hum->Play();
        Audio::PlayClipAtPoint(te.engine(), "beep", {3, 0, 0}, 0.6f);
        break;
      case 5:
        Audio::SetListenerVolume(te.engine(), 0.5f);
        break;
      case 10:
        // A paused voice must not use up its time: the first beep should end about ten frames
        // later than its 0.5 s, and equally in both runs.
        system.SetSilenced(true);  // in the background: every voice pauses
        break;
      case 15:
        // Listener and volume change while silenced, so the gains must be kept up to date during
        // the pause.
        ears.transform().SetPosition({0, 0, 2});
        hum->SetVolume(0.5f);
        break;
      case 20:
        system.SetSilenced(false);
        break;
      case 30:
        // Stops the loop and at once plays a one-shot from the same source, so isPlaying must turn
        // false while a voice from that object is live.
        hum->Stop();
        hum->PlayOneShot("beep", 0.5f);
        Audio::PlayClipAtPoint(te.engine(), "broken", {0, 0, 0});
        Audio::PlayClipAtPoint(te.engine(), "beep", {0, 0, 1});
        break;
    }
    te.Step(1, kDt);
    std::string line = "frame " + std::to_string(frame) + (hum->isPlaying() ? " hum playing" : " hum quiet");
    for (const platform::VoiceInfo& v : system.Voices())
      line += " | " + std::to_string(v.id) + " " + v.clip + " gain " + std::to_string(v.gain) +
              (v.positional ? " at " + Value(v.position).ToJson() : " even") + (v.loop ? " loop" : "");
    // Writes every report not yet shown, logs among them, so both runs must also log the same
    // things at the same time.
    for (; reported < reports.all().size(); ++reported) line += " | " + reports.all()[reported].ToJson();
    lines.push_back(line);
  }
  return lines;
}

TEST_F(AudioTest, TheNullOutputReportsAndTimesEverySoundAsTheDeviceDoes) {
  std::vector<std::string> heard = SoundTranscript(AudioBackend::OpenAl);
  std::vector<std::string> unheard = SoundTranscript(AudioBackend::Null);
  // Compares all 80 lines in full, with voice ids, gains and places, so a sound that ends even one
  // frame apart fails.
  EXPECT_EQ(heard, unheard);
  // The scenario did what it says: voices came and went, one clip was broken.
  EXPECT_NE(heard[0].find("hum gain 0.250000"), std::string::npos) << heard[0];
  // The listener is now 2 m away and the source's volume is 0.5: 0.5 * 0.5 = 0.25, the same as 1/4
  // at frame 0. The listener volume of 0.5 set at frame 5 is not part of a voice's gain.
  EXPECT_NE(heard[15].find("hum gain 0.250000"), std::string::npos) << heard[15];
  EXPECT_NE(heard[30].find(R"("sound":"broken")"), std::string::npos) << heard[30];
  // Voices and reports are both written after a " | ", so a line without one has neither.
  EXPECT_EQ(heard.back().find(" | "), std::string::npos) << "every voice is over: " << heard.back();
}

TEST(WavTest, ReadsEightAndSixteenBitFilesAndSkipsOtherChunks) {
  // 8-bit stereo at 4000 Hz, with an odd-sized chunk (padded) before the data.
  std::vector<uint8_t> wav = {'R', 'I', 'F',  'F',  0, 0,   0,   0,   'W', 'A', 'V', 'E',  'f',
                              'm', 't', ' ',  16,   0, 0,   0,   1,   0,   2,   0,   0xA0, 0x0F,
                              0,   0,   0x40, 0x1F, 0, 0,   2,   0,   8,   0,   'L', 'I',  'S',
                              'T', 3,   0,    0,    0, 'a', 'b', 'c', 0,   'd', 'a', 't',  'a',
                              8,   0,   0,    0,    1, 2,   3,   4,   5,   6,   7,   8};
  platform::WavData d;
  // The "LIST" chunk has size 3 and one padding byte, since chunks start at even offsets. A reader
  // that skips just 3 bytes would miss the "data" tag. The RIFF size is left at 0 and must not
  // cause a refusal.
  ASSERT_TRUE(platform::ParseWav(wav, d).ok());
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.bitsPerSample, 8);
  // 8 data bytes with 2 channels of 1 byte each are 4 frames, and 4 frames at 4000 Hz last 0.001
  // s.
  EXPECT_EQ(d.frameCount(), 4);
  EXPECT_FLOAT_EQ(d.Length(), 0.001f);

  std::vector<uint8_t> pcm16 = platform::EncodeWav16(Tone(0.25f, 8000), 1, 8000);
  // Reads into the same object again, so the values of the first file must be fully replaced: 2000
  // mono frames at 8000 Hz are 0.25 s.
  ASSERT_TRUE(platform::ParseWav(pcm16, d).ok());
  EXPECT_FLOAT_EQ(d.Length(), 0.25f);
}

// One damaged byte and a part of the message it must produce. The offsets count on EncodeWav16
// writing the plain 44-byte header, with "fmt " at 12 and "data" at 36.
struct BadWav {
  const char* label;
  size_t offset;  // byte of a valid 16-bit mono file to change
  uint8_t value;
  const char* fragment;
};

class BadWavTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(BadWavTest, IsRefusedWithAReason) {
  std::vector<uint8_t> wav = platform::EncodeWav16(Tone(0.01f, 8000), 1, 8000);
  // Only this byte differs from a valid file, so the refusal can have no other cause.
  wav[GetParam().offset] = GetParam().value;
  platform::WavData d;
  platform::Status s = platform::ParseWav(wav, d);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find(GetParam().fragment), std::string::npos) << s.message();
}

// Offset 20 holds the format tag, 22 the channel count and 34 the bits per sample. Offset 41 is
// the second byte of the data size, so 0x7F claims over 32000 bytes where there are about 160. An
// 'x' at 36 makes the tag "xata", which is skipped like any unknown chunk, and no data is found.
INSTANTIATE_TEST_SUITE_P(Files, BadWavTest,
                         ::testing::Values(BadWav{"not_riff", 0, 'X', "not a RIFF/WAVE"},
                                           BadWav{"compressed", 20, 2, "uncompressed PCM"},
                                           BadWav{"six_channels", 22, 6, "mono or stereo"},
                                           BadWav{"24_bit", 34, 24, "8 or 16 bits"},
                                           BadWav{"data_runs_past_the_end", 41, 0x7F, "past the end"},
                                           BadWav{"no_data_chunk", 36, 'x', "no data chunk"}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
