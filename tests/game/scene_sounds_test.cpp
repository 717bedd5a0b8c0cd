// The game's sound files against the scenes that name them: every clip a
// scene or prefab under assets/ names is a file of assets/sounds that reads,
// every file there is small (mono, 16-bit, 22050 Hz), and the doors all
// sound equally loud.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/wav.h"
#include "platform/core/value.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

// Checks the sound files and the scene and prefab JSON in the source tree against each other,
// without starting the engine. For the first test, CollectClips walks each parsed JSON tree, asks
// NamesClips which fields hold clip names and lets AddClips gather them into a map from clip to
// the place that names it; each clip must then exist as a .wav that parses. The other two tests
// decode the sounds through ReadPcm and check their format, total size and loudness.
const fs::path kAssets = fs::path(CREAK_SOURCE_DIR) / "assets";

// A file that cannot be opened gives an empty vector, just like an empty file, so the caller
// learns of it only from what the parser makes of no bytes.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The length test has to come first: with a shorter s the unsigned subtraction would wrap round
  // and compare would throw.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The last part of a key: an override names "ID.Component.field".
std::string FieldOf(const std::string& key) {
  size_t dot = key.rfind('.');
  // "door_1.Door.openSound" gives "openSound"; a key without a dot is returned whole.
  return dot == std::string::npos ? key : key.substr(dot + 1);
}

// Whether a field holds clip names by its name: the ...Sound(s) fields of the
// world's objects, the footSteps lists, and an AudioSource's clip (directly
// or as an override "ID.AudioSource.clip").
bool NamesClips(const std::string& key, bool inAudioSource) {
  const std::string field = FieldOf(key);
  // The match is case-sensitive: "openSound" counts, a field called just "sound" does not.
  if (EndsWith(field, "Sound") || EndsWith(field, "Sounds") || field == "footSteps") return true;
  if (field != "clip") return false;
  // "clip" alone says too little, as other components may have such a field. It counts inside an
  // AudioSource object, or when the full override key names that component.
  return inAudioSource || EndsWith(key, ".AudioSource.clip");
}

// Takes a string, or the strings of an array nested to any depth, and passes over empty strings
// and other values. emplace leaves an existing entry alone, so a clip keeps the first place it was
// met.
void AddClips(const Value& v, const std::string& where, std::map<std::string, std::string>& clips) {
  if (v.IsString() && !v.AsString().empty()) clips.emplace(v.AsString(), where);
  if (v.IsArray())
    for (const Value& e : v.AsArray()) AddClips(e, where, clips);
}

// Every clip name in a scene or prefab tree, each with where it was first met.
void CollectClips(const Value& v, const std::string& where, std::map<std::string, std::string>& clips) {
  if (v.IsArray()) {
    for (size_t i = 0; i < v.AsArray().size(); ++i)
      CollectClips(v.AsArray()[i], where + "[" + std::to_string(i) + "]", clips);
    return;
  }
  if (!v.IsObject()) return;
  const Value* type = v.Find("type");
  const bool audioSource = type && type->IsString() && type->AsString() == "AudioSource";
  // An event entry that plays a one-shot names the clip as its argument.
  const Value* method = v.Find("method");
  // Only the first element of an argument list is the clip; an empty list is handed on as it is
  // and adds nothing.
  if (const Value* arg = v.Find("arg");
      arg && method && method->IsString() && method->AsString() == "PlayOneShot")
    AddClips(arg->IsArray() && !arg->AsArray().empty() ? arg->AsArray()[0] : *arg, where + ".arg", clips);
  // The walk goes into every value, even one just taken as a clip field, so objects nested at any
  // depth are reached. The AudioSource flag holds for this object's own keys only and is worked
  // out afresh for each nested object.
  for (const auto& [key, value] : v.AsObject()) {
    if (NamesClips(key, audioSource)) AddClips(value, where + "." + key, clips);
    CollectClips(value, where + "." + key, clips);
  }
}

std::vector<fs::path> SceneAndPrefabFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"scenes", "prefabs"}) {
    // The iterator would throw on a folder that does not exist.
    if (!fs::is_directory(kAssets / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(kAssets / folder))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  }
  // Directory order is unspecified; sorting keeps the order of failures the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SceneSoundsTest, EveryClipASceneOrPrefabNamesIsAFileThatReads) {
  std::vector<fs::path> files = SceneAndPrefabFiles();
  ASSERT_FALSE(files.empty()) << "no scenes under " << kAssets;
  std::set<std::string> greybox;
  // Greybox's clips are its own and those of the prefabs it places.
  std::map<std::string, std::set<std::string>> clipsOf;  // file relative to assets/
  std::vector<std::string> greyboxPrefabs;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::vector<uint8_t> bytes = ReadBytes(file);
    Value tree;
    ASSERT_TRUE(Value::ParseJson(std::string(bytes.begin(), bytes.end()), tree).ok());
    std::map<std::string, std::string> clips;
    CollectClips(tree, fs::relative(file, kAssets).string(), clips);
    for (const auto& [clip, where] : clips) {
      fs::path wav = kAssets / "sounds" / (clip + ".wav");
      if (!fs::exists(wav)) {
        // Records the failure and moves on to the next clip, so one run lists every missing file.
        ADD_FAILURE() << where << " names \"" << clip << "\", which is not a file of assets/sounds";
        continue;
      }
      platform::WavData data;
      platform::Status s = platform::ParseWav(ReadBytes(wav), data);
      EXPECT_TRUE(s.ok()) << where << " names \"" << clip << "\": " << s.message();
      EXPECT_GT(data.Length(), 0) << where << " names \"" << clip << "\", which holds no sound";
    }
    // generic_string uses forward slashes on every platform, so these keys match the "scenes/..."
    // and "prefabs/..." strings used for the lookups.
    for (const auto& entry : clips) clipsOf[fs::relative(file, kAssets).generic_string()].insert(entry.first);
    if (file.filename() == "Greybox.json")
      if (const Value* objects = tree.Find("objects"); objects && objects->IsArray())
        for (const Value& o : objects->AsArray())
          if (const Value* prefab = o.Find("prefab"); prefab && prefab->IsString())
            greyboxPrefabs.push_back("prefabs/" + prefab->AsString() + ".json");
  }
  // Merged only after the loop, when every prefab's clips are known whatever the file order. Only
  // prefabs named directly in the scene's objects list are followed, not those a prefab might
  // place in turn.
  greybox = clipsOf["scenes/Greybox.json"];
  for (const std::string& prefab : greyboxPrefabs)
    greybox.insert(clipsOf[prefab].begin(), clipsOf[prefab].end());
  // The rules above find the level's sounds of every kind.
  for (const char* clip : {"danger_ambient", "footstep_1", "enemy_step_1", "door_open", "pickup", "hide_in",
                           "thump", "enemy_breath", "sting"})
    EXPECT_TRUE(greybox.count(clip)) << "the Greybox level's \"" << clip
                                     << "\" was not found in it or its prefabs";
}

// data.samples holds the raw bytes; samples holds them as signed numbers and stays empty when the
// file is not 16-bit.
struct Pcm {
  platform::WavData data;
  std::vector<int16_t> samples;
};

Pcm ReadPcm(const fs::path& p) {
  Pcm pcm;
  platform::Status s = platform::ParseWav(ReadBytes(p), pcm.data);
  EXPECT_TRUE(s.ok()) << p << ": " << s.message();
  if (pcm.data.bitsPerSample == 16) {
    pcm.samples.resize(pcm.data.samples.size() / 2);
    // WAV stores the low byte first: bytes 0x34, 0x12 make 0x1234 = 4660, and 0x00, 0x80 make
    // 0x8000, which the cast turns into -32768.
    for (size_t i = 0; i < pcm.samples.size(); ++i)
      pcm.samples[i] = static_cast<int16_t>(pcm.data.samples[2 * i] | (pcm.data.samples[2 * i + 1] << 8));
  }
  return pcm;
}

TEST(SceneSoundsTest, EverySoundIsSmallMonoAndTheFolderStaysUnderThreeMegabytes) {
  uintmax_t total = 0;
  int count = 0;
  for (const auto& e : fs::directory_iterator(kAssets / "sounds")) {
    if (e.path().extension() != ".wav") continue;
    SCOPED_TRACE(e.path().filename().string());
    Pcm pcm = ReadPcm(e.path());
    EXPECT_EQ(pcm.data.channels, 1);
    EXPECT_EQ(pcm.data.bitsPerSample, 16);
    EXPECT_EQ(pcm.data.sampleRate, 22050);
    // At 22050 samples of two bytes a second, 20 seconds take 882000 bytes, so the folder's limit
    // of 3145728 leaves room for only three sounds of full length.
    EXPECT_LE(pcm.data.Length(), 20.0f) << "seconds";
    total += e.file_size();
    ++count;
  }
  // With no .wav files the loop would check nothing and the test would pass.
  EXPECT_GT(count, 0);
  EXPECT_LT(total, 3u * 1024 * 1024) << "bytes of sound";
}

TEST(SceneSoundsTest, TheDoorsSoundEquallyLoud) {
  std::map<std::string, double> rmsDb;
  for (const char* clip : {"door_open", "door_close", "door_locked", "door_unlock", "door_creak_0",
                           "door_creak_1", "door_slam"}) {
    Pcm pcm = ReadPcm(kAssets / "sounds" / (std::string(clip) + ".wav"));
    // An empty clip would divide by zero below.
    ASSERT_FALSE(pcm.samples.empty()) << clip;
    double sum = 0;
    // Summed as double because squares of 16-bit samples reach 2^30, and two of those already
    // overflow a 32-bit int.
    for (int16_t s : pcm.samples) sum += static_cast<double>(s) * s;
    // The mean square over full scale squared is a power ratio, hence 10 and not 20 before the
    // logarithm. A clip held at 16384, half of full scale, gives 0.25 and so about -6 dB.
    rmsDb[clip] = 10 * std::log10(sum / static_cast<double>(pcm.samples.size()) / (32768.0 * 32768.0));
  }
  auto [quietest, loudest] = std::minmax_element(
      rmsDb.begin(), rmsDb.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_LE(loudest->second - quietest->second, 1.0)
      << loudest->first << " at " << loudest->second << " dB, " << quietest->first << " at "
      << quietest->second << " dB (RMS of full scale)";
}

}  // namespace
