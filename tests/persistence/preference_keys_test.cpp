// The stored preferences: their defaults when absent or stored as another
// type, that only 1 counts as yes, and float settings read within the
// range the game can use (a damaged or hand-edited value never makes the
// look rate or the volume unusable).

#include "persistence/preference_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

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
  EXPECT_TRUE(store.SetString("Volume", "loud").ok());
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
      {"0", [](platform::Preferences& p) { EXPECT_TRUE(p.SetInt("HasSaveGame", 0).ok()); }, false},
      {"1", [](platform::Preferences& p) { EXPECT_TRUE(p.SetInt("HasSaveGame", 1).ok()); }, true},
      {"2", [](platform::Preferences& p) { EXPECT_TRUE(p.SetInt("HasSaveGame", 2).ok()); }, false},
      {"-1", [](platform::Preferences& p) { EXPECT_TRUE(p.SetInt("HasSaveGame", -1).ok()); }, false},
      {"1 as a float", [](platform::Preferences& p) { EXPECT_TRUE(p.SetFloat("HasSaveGame", 1.0f).ok()); },
       false},
      {"1 as text", [](platform::Preferences& p) { EXPECT_TRUE(p.SetString("HasSaveGame", "1").ok()); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Preferences store;
    store.OpenInMemory();
    c.store(store);
    EXPECT_EQ(IsYes(store, prefs::kHasSaveGame), c.yes);
  }
}

TEST(PreferenceKeysTest, FloatSettingsReadClampedAndNonFiniteAsTheDefault) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    FloatPreference key;
    float stored;
    float read;
  };
  const Case cases[] = {
      {prefs::kVolume, 0.5f, 0.5f},        {prefs::kVolume, 7.0f, 1.0f},
      {prefs::kVolume, -1.0f, 0.0f},       {prefs::kVolume, std::nanf(""), 1.0f},
      {prefs::kSensitivity, 50.0f, 50.0f}, {prefs::kSensitivity, 1e30f, 1000.0f},
      {prefs::kSensitivity, -3.0f, 0.0f},  {prefs::kSensitivity, kInf, 50.0f},
      {prefs::kSensitivity, -kInf, 50.0f},
  };
  for (const auto& c : cases) {
    platform::Preferences store;
    store.OpenInMemory();
    EXPECT_TRUE(store.SetFloat(c.key.name, c.stored).ok());
    EXPECT_EQ(Read(store, c.key), c.read) << c.key.name << " stored as " << c.stored;
  }
}

}  // namespace
}  // namespace creak
