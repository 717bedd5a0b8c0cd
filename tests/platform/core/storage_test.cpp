// Persistent data folder, atomic writes and the preference store.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"

namespace {

using platform::Preferences;
using platform::Storage;

// Checks file storage and preferences against real folders under the test temp directory. Each
// test takes its own folder from here, emptied first so that files of an earlier run cannot
// influence it. Results come back as statuses, and the tests then reread the disk through a second
// read or a second Preferences object to see what was really kept.
std::string FreshDir(const std::string& name) {
  std::string dir = ::testing::TempDir() + "/creak_storage_" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(StorageTest, DataFolderComesFromTheOverrideThenTheEnvironment) {
  std::string dir = FreshDir("override") + "/nested/data";
  Storage s;
  ASSERT_TRUE(s.Init(dir).ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  // The joined path can hold a doubled slash when the temp directory ends in one, so both
  // expectations compare with the normalized form.
  EXPECT_EQ(s.persistentDataPath(), std::filesystem::path(dir).lexically_normal().string());
  std::string env = FreshDir("env");
  setenv("CREAK_DATA_DIR", env.c_str(), 1);
  Storage s2;
  ASSERT_TRUE(s2.Init().ok());
  EXPECT_EQ(s2.persistentDataPath(), std::filesystem::path(env).lexically_normal().string());
  // The environment belongs to the whole process, so a variable left set would reach later tests.
  unsetenv("CREAK_DATA_DIR");
}

TEST(StorageTest, AWriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
  std::string path = FreshDir("atomic") + "/save.xml";
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "old content").ok());
  // Arms a single failure: the next write fails and the one after it succeeds.
  Storage::FailNextWriteBeforeRename();
  EXPECT_FALSE(Storage::WriteFileAtomic(path, "new content that never lands").ok());
  std::string text;
  ASSERT_TRUE(Storage::ReadFile(path, text).ok());
  EXPECT_EQ(text, "old content");
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "new").ok());
  ASSERT_TRUE(Storage::ReadFile(path, text).ok());
  // Shorter than the old content, so leftover bytes of the earlier file would show.
  EXPECT_EQ(text, "new");
}

TEST(StorageTest, WritingIntoAMissingFolderFailsWithAReason) {
  platform::Status s = Storage::WriteFileAtomic(FreshDir("missing") + "/no/such/dir/file", "x");
  EXPECT_FALSE(s.ok());
  EXPECT_FALSE(s.message().empty());
}

TEST(PreferencesTest, ValuesSurviveReopeningAndTypesDoNotMix) {
  std::string dir = FreshDir("prefs");
  {
    Preferences p;
    ASSERT_TRUE(p.Open(dir).ok());
    p.SetInt("HasSaveGame", 1);
    p.SetFloat("Volume", 0.1f);
    p.SetString("SceneName", "MainMenu");
  }
  Preferences p;
  ASSERT_TRUE(p.Open(dir).ok());
  EXPECT_EQ(p.GetInt("HasSaveGame"), 1);
  // 0.1f has no exact decimal form of a few digits, so the stored value needs enough precision to
  // give back the same float.
  EXPECT_EQ(p.GetFloat("Volume"), 0.1f) << "floats round-trip exactly";
  EXPECT_EQ(p.GetString("SceneName"), "MainMenu");
  // A key of another type counts as absent: the stored 1 is not converted, and the caller's
  // default 7 comes back.
  EXPECT_EQ(p.GetFloat("HasSaveGame", 7.0f), 7.0f);
  EXPECT_EQ(p.GetString("HasSaveGame", "d"), "d");
  EXPECT_EQ(p.GetInt("Volume", 5), 5);
  EXPECT_EQ(p.GetInt("SceneName", 9), 9);
  EXPECT_EQ(p.GetFloat("Missing", 50.0f), 50.0f);
  EXPECT_TRUE(p.HasKey("Volume"));
  EXPECT_FALSE(p.HasKey("Sensitivity"));
}

TEST(PreferencesTest, AnUnreadableFileStartsEmptyAndIsKeptAside) {
  std::string dir = FreshDir("badprefs");
  ASSERT_TRUE(Storage::WriteFileAtomic(dir + "/prefs.json", "{not json").ok());
  Preferences p;
  // Open succeeds although the text cannot be parsed; the old file moves to the .bad name.
  ASSERT_TRUE(p.Open(dir).ok());
  EXPECT_FALSE(p.HasKey("Volume"));
  EXPECT_TRUE(Storage::Exists(dir + "/prefs.json.bad"));
  // p stays open while again reads the folder, so the value has to be stored without waiting for p
  // to close.
  p.SetInt("LoadGame", 0);
  Preferences again;
  ASSERT_TRUE(again.Open(dir).ok());
  EXPECT_TRUE(again.HasKey("LoadGame"));
}

}  // namespace
