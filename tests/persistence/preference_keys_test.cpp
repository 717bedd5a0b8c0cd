// The stored preferences: their defaults when absent or stored as another
// type, and that only 1 counts as yes.

#include "persistence/preference_keys.h"

#include <gtest/gtest.h>

#include <functional>

namespace creak {
namespace {

TEST(PreferenceKeysTest, AbsentKeysReadAsTheirDefaults) {
  platform::Preferences store;
  store.OpenInMemory();
  EXPECT_EQ(Read(store, prefs::kHasSaveGame), 0);
  EXPECT_EQ(Read(store, prefs::kLoadGame), 0);
  EXPECT_EQ(Read(store, prefs::kSceneName), "");
  EXPECT_EQ(Read(store, prefs::kVolume), 1.0f);
  EXPECT_EQ(Read(store, prefs::kSensitivity), 50.0f);
  store.SetString("Volume", "loud");
  EXPECT_EQ(Read(store, prefs::kVolume), 1.0f) << "another type reads as the default";
  ASSERT_TRUE(Write(store, prefs::kSensitivity, 12.5f).ok());
  EXPECT_EQ(Read(store, prefs::kSensitivity), 12.5f);
}

TEST(PreferenceKeysTest, OnlyOneCountsAsYes) {
  struct Case {
    const char* name;
    std::function<void(platform::Preferences&)> store;
    bool yes;
  };
  const Case cases[] = {
      {"absent", [](platform::Preferences&) {}, false},
      {"0", [](platform::Preferences& p) { p.SetInt("HasSaveGame", 0); }, false},
      {"1", [](platform::Preferences& p) { p.SetInt("HasSaveGame", 1); }, true},
      {"2", [](platform::Preferences& p) { p.SetInt("HasSaveGame", 2); }, false},
      {"-1", [](platform::Preferences& p) { p.SetInt("HasSaveGame", -1); }, false},
      {"1 as a float", [](platform::Preferences& p) { p.SetFloat("HasSaveGame", 1.0f); }, false},
      {"1 as text", [](platform::Preferences& p) { p.SetString("HasSaveGame", "1"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Preferences store;
    store.OpenInMemory();
    c.store(store);
    EXPECT_EQ(IsYes(store, prefs::kHasSaveGame), c.yes);
  }
}

}  // namespace
}  // namespace creak
