// The preference store never loses what it holds to a damaged, odd or
// unusual file: copies aside that really exist, entries it does not take
// written back unchanged, links written through, leftovers removed.

#include "platform/storage/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/storage/storage.h"
#include "scenarios/engine/file_size_limit.h"
#include "scenarios/engine/test_engine.h"

namespace {

namespace fs = std::filesystem;
using platform::Preferences;
using platform::Storage;

// The folder is emptied before use, because a prefs.json.bad left by an earlier run would shift
// the numbers of the copies expected below.
std::string FreshDir(const std::string& name) {
  std::string dir = ::testing::TempDir() + "/creak_prefs_" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// EXPECT rather than ASSERT, since ASSERT can only return from a void function. A failed read is
// recorded against the path and the test goes on with whatever text holds.
std::string Read(const std::string& path) {
  std::string text;
  EXPECT_TRUE(Storage::ReadFile(path, text).ok()) << path;
  return text;
}

bool AnyLogHas(const creak::testing::ReportRecorder& r, const std::string& text) {
  for (const auto& line : r.Of("log"))
    if (line.AsString().find(text) != std::string::npos) return true;
  return false;
}

// Each turn writes another damaged file, and a new store must start with defaults and copy the
// file aside under the first free name: .bad, then .bad.1, then .bad.2.
TEST(PreferencesHardeningTest, AnUnreadableFileIsReallyKeptAndEachDamageGetsItsOwnCopy) {
  std::string dir = FreshDir("bad");
  // The second text has balanced brackets, so its depth is what must be refused, without running
  // out of stack. The third is valid JSON, but an array has no keys to read preferences from.
  const std::string damaged[] = {
      R"({"HasSaveGame":{"int":1},"Volume":{"float":0.5)",    // cut short
      std::string(1000000, '[') + std::string(1000000, ']'),  // nested a million deep
      "[1,2,3]",                                              // not an object
  };
  const char* copies[] = {"prefs.json.bad", "prefs.json.bad.1", "prefs.json.bad.2"};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(Storage::WriteFileAtomic(dir + "/prefs.json", damaged[i]).ok());
    // Made before Open so that it records what Open logs, and made anew each turn so that messages
    // of earlier turns cannot match.
    creak::testing::ReportRecorder r;
    Preferences p;
    ASSERT_TRUE(p.Open(dir).ok());
    EXPECT_FALSE(p.HasKey("HasSaveGame")) << "starts with defaults";
    EXPECT_TRUE(AnyLogHas(r, std::string("kept as ") + copies[i])) << i;
    ASSERT_TRUE(p.SetInt("LoadGame", 1).ok());  // replaces the damaged file only now
  }
  // Compared after the loop, so that a later copy written over an earlier one would show.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Read(dir + "/" + copies[i]), damaged[i]) << copies[i];
  // Opening the same damaged file twice (no write between) keeps one copy.
  std::string dir2 = FreshDir("bad_twice");
  ASSERT_TRUE(Storage::WriteFileAtomic(dir2 + "/prefs.json", "{").ok());
  for (int i = 0; i < 2; ++i) {
    Preferences p;
    ASSERT_TRUE(p.Open(dir2).ok());
  }
  EXPECT_FALSE(fs::exists(dir2 + "/prefs.json.bad.1"));
}

TEST(PreferencesHardeningTest, AnUnreadableFileThatCannotBeCopiedIsNotWrittenOver) {
  std::string dir = FreshDir("bad_nocopy");
  // The trailing comma and the missing brace make this unreadable, and at 225 bytes it is far over
  // the 16-byte limit set below.
  const std::string damaged = R"({"HasSaveGame":{"int":1},)" + std::string(200, ' ');
  ASSERT_TRUE(Storage::WriteFileAtomic(dir + "/prefs.json", damaged).ok());
  creak::testing::ReportRecorder r;
  Preferences p;
  {
    // The limit lasts until the closing brace. Open still succeeds, but SetInt must fail, because
    // the damaged file is then the single copy of its contents.
    creak::testing::FileSizeLimit full(16);  // the copy cannot be written
    ASSERT_TRUE(p.Open(dir).ok());
    EXPECT_FALSE(p.SetInt("LoadGame", 1).ok());
  }
  EXPECT_TRUE(AnyLogHas(r, "could not be copied aside")) << "never says it kept a copy it has not";
  EXPECT_FALSE(AnyLogHas(r, "kept as"));
  EXPECT_EQ(Read(dir + "/prefs.json"), damaged);
  // Once a copy can be made, the next write makes it first.
  ASSERT_TRUE(p.SetInt("LoadGame", 1).ok());
  // The same store object makes the copy inside SetInt, with no second Open.
  EXPECT_EQ(Read(dir + "/prefs.json.bad"), damaged);
}

TEST(PreferencesHardeningTest, EntriesTheStoreDoesNotTakeReadAsDefaultsAndSurviveASave) {
  std::string dir = FreshDir("odd");
  // 1e39 is above the float maximum of about 3.4e38. Big is 2^63 - 1, whose low 32 bits are all
  // ones, and Wide is 2^32, whose low 32 bits are all zero. Flag has a type the store does not
  // take, and Pair has two types at once.
  ASSERT_TRUE(Storage::WriteFileAtomic(dir + "/prefs.json", R"({
    "Sensitivity": {"float": 1e39},
    "Big": {"int": 9223372036854775807},
    "Wide": {"int": 4294967296},
    "Flag": {"bool": true},
    "Pair": {"int": 1, "float": 2},
    "Volume": {"float": 0.25}
  })")
                  .ok());
  creak::testing::ReportRecorder r;
  Preferences p;
  ASSERT_TRUE(p.Open(dir).ok());
  EXPECT_EQ(p.GetFloat("Sensitivity", 50), 50) << "a non-finite float reads as the default";
  EXPECT_EQ(p.GetInt("Big", 7), 7) << "refused, not wrapped to -1";
  EXPECT_EQ(p.GetInt("Wide", 7), 7) << "refused, not wrapped to 0";
  EXPECT_FALSE(p.HasKey("Flag"));
  EXPECT_EQ(p.GetFloat("Volume"), 0.25f);
  EXPECT_TRUE(AnyLogHas(r, "\"Big\" refused"));
  // Setting an unrelated key writes the file anew, which is the moment when the refused entries
  // could be lost.
  ASSERT_TRUE(p.SetInt("LoadGame", 1).ok());
  ASSERT_TRUE(p.SetFloat("Sensitivity", 3).ok());  // a set key replaces what was kept
  // The file is parsed as plain JSON, because the store itself hides the refused entries from its
  // getters.
  platform::Value saved;
  ASSERT_TRUE(platform::Value::ParseJson(Read(dir + "/prefs.json"), saved).ok());
  EXPECT_EQ(saved.Find("Flag")->ToJson(), R"({"bool":true})");
  EXPECT_EQ(saved.Find("Big")->ToJson(), R"({"int":9223372036854775807})");
  EXPECT_EQ(saved.Find("Pair")->ToJson(), R"({"int":1,"float":2})");
  EXPECT_EQ(saved.Find("Sensitivity")->ToJson(), R"({"float":3.0})");
  // HasKey was false for Flag, yet DeleteKey must still remove the kept entry from the file.
  ASSERT_TRUE(p.DeleteKey("Flag").ok());
  ASSERT_TRUE(platform::Value::ParseJson(Read(dir + "/prefs.json"), saved).ok());
  EXPECT_EQ(saved.Find("Flag"), nullptr);
}

TEST(PreferencesHardeningTest, ALinkedFileIsWrittenThroughAndALeftoverTemporaryFileGoes) {
  std::string dir = FreshDir("link");
  fs::create_directories(dir + "/real");
  ASSERT_TRUE(Storage::WriteFileAtomic(dir + "/real/store.json", R"({"HasSaveGame":{"int":1}})").ok());
  // The target is relative, so it resolves from the folder of the link. The leftover temporary
  // file lies beside the target, not beside the link, so Open has to follow the link to find it.
  fs::create_symlink("real/store.json", dir + "/prefs.json");
  ASSERT_TRUE(Storage::WriteFileAtomic(dir + "/real/store.json.tmp", "half a write").ok());
  Preferences p;
  ASSERT_TRUE(p.Open(dir).ok());
  EXPECT_FALSE(fs::exists(dir + "/real/store.json.tmp"));
  EXPECT_EQ(p.GetInt("HasSaveGame"), 1);
  ASSERT_TRUE(p.SetInt("LoadGame", 1).ok());
  // Renaming a temporary file onto prefs.json itself would put a plain file in place of the link.
  EXPECT_TRUE(fs::is_symlink(dir + "/prefs.json")) << "the link stays a link";
  Preferences again;
  ASSERT_TRUE(again.Open(dir).ok());
  EXPECT_EQ(again.GetInt("LoadGame"), 1);
  EXPECT_EQ(again.GetInt("HasSaveGame"), 1);

  std::string plain = FreshDir("leftover");
  // There is no prefs.json here, so the leftover must go even when Open has nothing to load.
  ASSERT_TRUE(Storage::WriteFileAtomic(plain + "/prefs.json.tmp", "{").ok());
  Preferences q;
  ASSERT_TRUE(q.Open(plain).ok());
  EXPECT_FALSE(fs::exists(plain + "/prefs.json.tmp"));
}

}  // namespace
