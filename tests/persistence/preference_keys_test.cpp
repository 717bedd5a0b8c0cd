// The stored preferences: their defaults when absent or stored as another
// type, that only 1 counts as yes, and float settings read within the
// range the game can use (a damaged or hand-edited value never makes the
// look rate or the volume unusable).

#include "persistence/preference_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace creak {
namespace {

// Checks the typed preference keys against stores kept in memory. Each key carries its name and
// default, and Read turns whatever is stored into a usable value: the default for a missing key or
// another type, and for floats a value within the key's range. IsYes builds a strict yes or no on
// integer keys. Bad values are put in through the store's own setters, past Write, to stand for
// damaged data.
TEST(PreferenceKeysTest, AbsentKeysReadAsTheirDefaults) {
  platform::Preferences store;
  store.OpenInMemory();
  EXPECT_EQ(Read(store, prefs::kHasSaveGame), 0);
  EXPECT_EQ(Read(store, prefs::kLoadGame), 0);
  EXPECT_EQ(Read(store, prefs::kSceneName), "");
  EXPECT_EQ(Read(store, prefs::kVolume), 1.0f);
  EXPECT_EQ(Read(store, prefs::kSensitivity), 50.0f);
  EXPECT_EQ(Read(store, prefs::kBrightness), 1.0f);
  EXPECT_EQ(Read(store, prefs::kInvertLook), 0);
  EXPECT_FALSE(IsYes(store, prefs::kInvertLook));
  EXPECT_FALSE(IsYes(store, prefs::kControlsShown));
  // Text is put under a float key on purpose: the key now exists, so this goes through the type
  // check and not the absent case above.
  EXPECT_TRUE(store.SetString("Brightness", "bright").ok());
  EXPECT_EQ(Read(store, prefs::kBrightness), 1.0f) << "another type reads as the default";
  EXPECT_TRUE(store.SetString("Volume", "loud").ok());
  EXPECT_EQ(Read(store, prefs::kVolume), 1.0f) << "another type reads as the default";
  // 12.5 differs from the default 50 and is exact in binary, so plain equality shows that the
  // written value came back.
  ASSERT_TRUE(Write(store, prefs::kSensitivity, 12.5f).ok());
  EXPECT_EQ(Read(store, prefs::kSensitivity), 12.5f);
}

// The names are what saved data is found by: after a rename, values already stored would read as
// absent and fall back to defaults. EXPECT_STREQ compares the text, not the pointers.
TEST(PreferenceKeysTest, TheFiveKeysOfTheGameKeepTheirNamesTypesAndDefaults) {
  EXPECT_STREQ(prefs::kHasSaveGame.name, "HasSaveGame");
  EXPECT_EQ(prefs::kHasSaveGame.defaultValue, 0);
  EXPECT_STREQ(prefs::kLoadGame.name, "LoadGame");
  EXPECT_EQ(prefs::kLoadGame.defaultValue, 0);
  EXPECT_STREQ(prefs::kSceneName.name, "SceneName");
  EXPECT_STREQ(prefs::kSceneName.defaultValue, "");
  EXPECT_STREQ(prefs::kVolume.name, "Volume");
  EXPECT_EQ(prefs::kVolume.defaultValue, 1.0f);
  EXPECT_STREQ(prefs::kSensitivity.name, "Sensitivity");
  EXPECT_EQ(prefs::kSensitivity.defaultValue, 50.0f);
  // The settings added beside them.
  EXPECT_STREQ(prefs::kBrightness.name, "Brightness");
  EXPECT_STREQ(prefs::kInvertLook.name, "InvertLook");
  EXPECT_STREQ(prefs::kControlsShown.name, "ControlsShown");
}

TEST(PreferenceKeysTest, OnlyOneCountsAsYes) {
  using Store = platform::Preferences;
  struct Case {
    const char* name;
    // Writes the case's value under the given key. The key is a parameter because the same cases
    // run for three keys, and each case picks its own setter to control the stored type.
    std::function<void(Store&, const char* key)> store;
    bool yes;
  };
  // 2 and -1 rule out a non-zero test. A float 1 and the text "1" are of another type, so they
  // read as the default 0 and count as no.
  const Case cases[] = {
      {"absent", [](Store&, const char*) {}, false},
      {"0", [](Store& p, const char* k) { EXPECT_TRUE(p.SetInt(k, 0).ok()); }, false},
      {"1", [](Store& p, const char* k) { EXPECT_TRUE(p.SetInt(k, 1).ok()); }, true},
      {"2", [](Store& p, const char* k) { EXPECT_TRUE(p.SetInt(k, 2).ok()); }, false},
      {"-1", [](Store& p, const char* k) { EXPECT_TRUE(p.SetInt(k, -1).ok()); }, false},
      {"1 as a float", [](Store& p, const char* k) { EXPECT_TRUE(p.SetFloat(k, 1.0f).ok()); }, false},
      {"1 as text", [](Store& p, const char* k) { EXPECT_TRUE(p.SetString(k, "1").ok()); }, false},
  };
  // The save's flag, and the settings kept as 0 or 1: a bad value reads as no.
  for (IntPreference key : {prefs::kHasSaveGame, prefs::kInvertLook, prefs::kControlsShown})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(key.name) + " " + c.name);
      // A new store for each pair of key and case, so the absent case really finds nothing.
      Store store;
      store.OpenInMemory();
      c.store(store, key.name);
      EXPECT_EQ(IsYes(store, key), c.yes);
    }
}

// A finite value outside the range goes to the nearest limit, while NaN and both infinities give
// the default.
TEST(PreferenceKeysTest, FloatSettingsReadClampedAndNonFiniteAsTheDefault) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    FloatPreference key;
    float stored;
    float read;
  };
  // The limits shown are 0 to 1 for volume, 0 to 1000 for sensitivity and 0.5 to 2 for brightness.
  // So 1e30 is finite and becomes 1000, but infinity becomes 50, not 1000. Brightness 0 rises to
  // 0.5, so the lower limit is not always zero.
  const Case cases[] = {
      {prefs::kVolume, 0.5f, 0.5f},
      {prefs::kVolume, 7.0f, 1.0f},
      {prefs::kVolume, -1.0f, 0.0f},
      {prefs::kVolume, std::nanf(""), 1.0f},
      {prefs::kSensitivity, 50.0f, 50.0f},
      {prefs::kSensitivity, 1e30f, 1000.0f},
      {prefs::kSensitivity, -3.0f, 0.0f},
      {prefs::kSensitivity, kInf, 50.0f},
      {prefs::kSensitivity, -kInf, 50.0f},
      {prefs::kBrightness, 1.5f, 1.5f},
      {prefs::kBrightness, 9.0f, 2.0f},
      {prefs::kBrightness, 0.0f, 0.5f},
      {prefs::kBrightness, std::nanf(""), 1.0f},
      {prefs::kBrightness, kInf, 1.0f},
  };
  for (const auto& c : cases) {
    platform::Preferences store;
    store.OpenInMemory();
    // The store takes even NaN and infinity as they are; the limiting happens in Read, so the raw
    // value stays in the store.
    EXPECT_TRUE(store.SetFloat(c.key.name, c.stored).ok());
    // Exact equality works because a limit or default is returned unchanged. It also catches a NaN
    // that slips through, as NaN equals nothing.
    EXPECT_EQ(Read(store, c.key), c.read) << c.key.name << " stored as " << c.stored;
  }
}

}  // namespace
}  // namespace creak
