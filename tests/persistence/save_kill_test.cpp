// A crash or power cut in the middle of a save never loses the previous
// one: a child process saves in a loop and is killed (SIGKILL) at seeded
// random moments; after every kill the file reads whole and is one of the
// documents the child wrote, and no temporary files pile up. The same for
// the preference file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "persistence/save_test_fixture.h"
#include "platform/storage/preferences.h"
#include "platform/xml/xml.h"

namespace creak::testing {
namespace {

constexpr int kKills = 200;

int TemporaryFiles(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".tmp") ++n;
  return n;
}

// Forks a child that runs `work` forever with `engine`'s console log muted,
// waits until it has started, lets it run for a random time below
// `maxMicros` and kills it.
template <class Work>
void RunAndKill(platform::Engine& engine, std::mt19937& random, int maxMicros, Work work) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    engine.SetConsoleLogging(false);
    char go = 1;
    if (write(ready[1], &go, 1) != 1) _exit(3);
    for (int i = 0;; ++i) work(i);
  }
  close(ready[1]);
  char go = 0;
  ASSERT_EQ(read(ready[0], &go, 1), 1);
  close(ready[0]);
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicros)(random)));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
}

class SaveKillLong : public SaveTest {};

TEST_F(SaveKillLong, AKilledSaveLeavesTheOldOrTheNewFile) {
  t->prefs().OpenInMemory();
  StartLevel();
  std::string documents[2];
  for (int i = 0; i < 2; ++i) {
    game().lifeCount = 3 - i;
    manager().Save();
    documents[i] = SaveText();
  }
  ASSERT_NE(documents[0], documents[1]);
  WriteSave(documents[0]);

  std::mt19937 random(11);
  std::set<std::string> seen;
  int interrupted = 0;  // kills that left a temporary file behind
  for (int k = 0; k < kKills; ++k) {
    RunAndKill(t.engine(), random, 6000, [&](int i) {
      game().lifeCount = 3 - (i + k) % 2;
      manager().Save();
    });
    std::string text = SaveText();
    ASSERT_TRUE(text == documents[0] || text == documents[1]) << "after kill " << k << ":\n" << text;
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text).ok());
    int temporary = TemporaryFiles(dir);
    ASSERT_LE(temporary, 1) << "temporary files pile up";
    interrupted += temporary;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 2u) << "the child never got a save through";
  EXPECT_GT(interrupted, 0) << "no kill landed in the middle of a write";
}

TEST_F(SaveKillLong, AKilledPreferenceWriteLeavesTheOldOrTheNewFile) {
  std::string prefsDir = dir + "/prefs";
  std::filesystem::create_directories(prefsDir);
  std::string texts[2];
  for (int i = 0; i < 2; ++i) {
    platform::Preferences p;
    ASSERT_TRUE(p.Open(prefsDir).ok());
    ASSERT_TRUE(p.SetString("SceneName", i ? "Greybox" : "MainMenu").ok());
    ASSERT_TRUE(platform::Storage::ReadFile(prefsDir + "/prefs.json", texts[i]).ok());
  }
  ASSERT_NE(texts[0], texts[1]);

  std::mt19937 random(12);
  std::set<std::string> seen;
  int interrupted = 0;  // kills that left a temporary file behind
  for (int k = 0; k < kKills; ++k) {
    platform::Preferences writer;
    ASSERT_TRUE(writer.Open(prefsDir).ok());
    RunAndKill(t.engine(), random, 4000,
               [&](int i) { (void)writer.SetString("SceneName", (i + k) % 2 ? "Greybox" : "MainMenu"); });
    std::string text;
    ASSERT_TRUE(platform::Storage::ReadFile(prefsDir + "/prefs.json", text).ok());
    ASSERT_TRUE(text == texts[0] || text == texts[1]) << "after kill " << k << ":\n" << text;
    int temporary = TemporaryFiles(prefsDir);
    ASSERT_LE(temporary, 1) << "temporary files pile up";
    platform::Preferences reader;
    ASSERT_TRUE(reader.Open(prefsDir).ok());
    ASSERT_FALSE(platform::Storage::Exists(prefsDir + "/prefs.json.bad")) << "the file did not read";
    ASSERT_EQ(TemporaryFiles(prefsDir), 0) << "opening removes a leftover temporary file";
    interrupted += temporary;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 2u) << "the child never got a write through";
  EXPECT_GT(interrupted, 0) << "no kill landed in the middle of a write";
}

}  // namespace
}  // namespace creak::testing
