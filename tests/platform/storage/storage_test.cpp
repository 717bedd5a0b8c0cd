// Persistent data folder, atomic writes and the preference store.

#include "platform/storage/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/preferences.h"
#include "scenarios/engine/file_size_limit.h"
#include "scenarios/engine/test_engine.h"

namespace {

using platform::Preferences;
using platform::Storage;

// The folder starts empty, which the exact listings from FilesIn depend on.
std::string FreshDir(const std::string& name) {
  // Of this process alone: several builds may run the same tests at once.
  std::string dir = ::testing::TempDir() + "/creak_storage_" + std::to_string(getpid()) + "_" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadText(const std::string& path) {
  std::string text;
  EXPECT_TRUE(Storage::ReadFile(path, text).ok()) << path;
  return text;
}

// directory_iterator promises no order, so the names are sorted to compare equal with a fixed
// list.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using creak::testing::FileSizeLimit;

// The order is what keeps a save whole across a power cut. Were the rename to come before the
// file's flush, the final name could point at content that had not reached the disk. The folder's
// flush then makes the rename itself last.
TEST(StorageTest, AnAtomicWriteFlushesTheFileThenRenamesThenFlushesTheFolder) {
  std::string dir = FreshDir("order");
  std::string path = dir + "/save.xml";
  std::vector<std::pair<Storage::WriteStep, std::string>> steps;
  Storage::SetWriteObserver(
      [&](Storage::WriteStep step, const std::string& what) { steps.emplace_back(step, what); });
  platform::Status s = Storage::WriteFileAtomic(path, "<gen />");
  // The observer is shared by all writes and its lambda refers to the local steps, so it is
  // cleared before an ASSERT can leave the function.
  Storage::SetWriteObserver({});
  ASSERT_TRUE(s.ok()) << s.message();
  using Step = Storage::WriteStep;
  std::vector<std::pair<Step, std::string>> want = {
      {Step::WriteTemporary, path + ".tmp"},
      {Step::FlushTemporary, path + ".tmp"},
      {Step::Rename, path},
      {Step::FlushFolder, dir},
  };
  // Whole lists are compared, so a missing, repeated or reordered step fails, and so does a wrong
  // path.
  EXPECT_EQ(steps, want);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"save.xml"});
}

TEST(StorageTest, AFailedWriteNamesThePathAndReasonAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::string wantReason;
  };
  // The two cases fail at different points. A folder holding the temporary file's name stops it
  // from being opened, while the size limit stops the data part way through.
  for (const Case& c : {Case{"directory in the way", "Is a directory"}, Case{"storage full", "too large"}}) {
    SCOPED_TRACE(c.name);
    std::string dir = FreshDir("fail");
    std::string path = dir + "/save.xml";
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "old").ok());
    // 64 KiB is well over the 4096-byte limit below. In the folder case the size plays no part.
    std::string big(64 * 1024, 'x');
    platform::Status s = platform::Status::Ok();
    // The wanted reasons are pieces of the system's own error texts, so the message must pass on
    // the cause and not just say that the write failed.
    if (c.wantReason == "Is a directory") {
      std::filesystem::create_directory(path + ".tmp");
      s = Storage::WriteFileAtomic(path, big);
      // Removed by the test itself, so that the listing below shows just what the write left
      // behind.
      std::filesystem::remove(path + ".tmp");
    } else {
      FileSizeLimit full(4096);
      s = Storage::WriteFileAtomic(path, big);
    }
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find(path), std::string::npos) << s.message();
    EXPECT_NE(s.message().find(c.wantReason), std::string::npos) << s.message();
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"save.xml"}) << "a temporary file was left behind";
  }
}

TEST(StorageTest, DataFolderComesFromTheOverrideThenTheEnvironment) {
  // Neither nested nor data exists yet, so Init must create both levels.
  std::string dir = FreshDir("override") + "/nested/data";
  Storage s;
  ASSERT_TRUE(s.Init(dir).ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  // TempDir may end in a slash and FreshDir adds another. Normalising the expected path folds the
  // double slash, as the stored path must.
  EXPECT_EQ(s.persistentDataPath(), std::filesystem::path(dir).lexically_normal().string());
  std::string env = FreshDir("env");
  // The variable belongs to the whole process, so it is unset at the end to keep it from later
  // tests.
  setenv("CREAK_DATA_DIR", env.c_str(), 1);
  Storage s2;
  ASSERT_TRUE(s2.Init().ok());
  EXPECT_EQ(s2.persistentDataPath(), std::filesystem::path(env).lexically_normal().string());
  unsetenv("CREAK_DATA_DIR");
}

TEST(StorageTest, AWriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
  std::string path = FreshDir("atomic") + "/save.xml";
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "old content").ok());
  // This arms a failure for one write. The write of "new" further down succeeds without a reset.
  Storage::FailNextWriteBeforeRename();
  EXPECT_FALSE(Storage::WriteFileAtomic(path, "new content that never lands").ok());
  std::string text;
  ASSERT_TRUE(Storage::ReadFile(path, text).ok());
  EXPECT_EQ(text, "old content");
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "new").ok());
  ASSERT_TRUE(Storage::ReadFile(path, text).ok());
  EXPECT_EQ(text, "new");
}

// The write does not create missing parent folders.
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
    // 0.1f has no exact binary form, so the saved text needs enough digits to give back the very
    // same float. Nine significant digits are enough for that.
    p.SetFloat("Volume", 0.1f);
    p.SetString("SceneName", "MainMenu");
  }
  // A second store on the same folder, so the values below come from the file and not from memory.
  Preferences p;
  ASSERT_TRUE(p.Open(dir).ok());
  EXPECT_EQ(p.GetInt("HasSaveGame"), 1);
  EXPECT_EQ(p.GetFloat("Volume"), 0.1f) << "floats round-trip exactly";
  EXPECT_EQ(p.GetString("SceneName"), "MainMenu");
  // A key asked for under another type gives the caller's default. The stored 1 is not turned into
  // 1.0 or "1".
  EXPECT_EQ(p.GetFloat("HasSaveGame", 7.0f), 7.0f);
  EXPECT_EQ(p.GetString("HasSaveGame", "d"), "d");
  EXPECT_EQ(p.GetInt("Volume", 5), 5);
  EXPECT_EQ(p.GetInt("SceneName", 9), 9);
  EXPECT_EQ(p.GetFloat("Missing", 50.0f), 50.0f);
  EXPECT_TRUE(p.HasKey("Volume"));
  EXPECT_FALSE(p.HasKey("Sensitivity"));
}

TEST(PreferencesTest, AFailedWriteIsLoggedAndReturnedNotDropped) {
  std::string dir = FreshDir("prefsfull");
  Preferences p;
  ASSERT_TRUE(p.Open(dir).ok());
  // Written without a limit first, so that there is an old value to keep.
  ASSERT_TRUE(p.SetString("SceneName", "MainMenu").ok());
  // Made after the good write, so that the count below covers just the failing one.
  creak::testing::ReportRecorder r;
  platform::Status s = platform::Status::Ok();
  {
    FileSizeLimit full(8);
    s = p.SetString("SceneName", std::string(100, 'y'));
  }
  ASSERT_FALSE(s.ok());
  // One line exactly: the failure must not be logged again at another level.
  ASSERT_EQ(r.Of("log").size(), 1u);
  std::string line = r.Of("log")[0].AsString();
  EXPECT_NE(line.find(dir + "/prefs.json"), std::string::npos) << line;
  EXPECT_NE(line.find("too large"), std::string::npos) << line;
  Preferences again;
  ASSERT_TRUE(again.Open(dir).ok());
  EXPECT_EQ(again.GetString("SceneName"), "MainMenu") << "the old file must stay whole";
  // Neither a temporary file nor a .bad copy may remain after the failed write.
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"prefs.json"});
}

TEST(PreferencesTest, AnUnreadableFileStartsEmptyAndIsKeptAside) {
  std::string dir = FreshDir("badprefs");
  ASSERT_TRUE(Storage::WriteFileAtomic(dir + "/prefs.json", "{not json").ok());
  Preferences p;
  ASSERT_TRUE(p.Open(dir).ok());
  EXPECT_FALSE(p.HasKey("Volume"));
  EXPECT_TRUE(Storage::Exists(dir + "/prefs.json.bad"));
  // The value 0 is also what a missing key would plausibly read as, so the check below uses HasKey
  // to prove that it was stored.
  p.SetInt("LoadGame", 0);
  Preferences again;
  ASSERT_TRUE(again.Open(dir).ok());
  EXPECT_TRUE(again.HasKey("LoadGame"));
}

}  // namespace
