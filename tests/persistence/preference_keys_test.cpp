// Stored settings read within the range the game can use: a damaged or
// hand-edited value never makes the look rate or the volume unusable.

#include "persistence/preference_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PreferenceKeysTest, FloatSettingsReadClampedAndNonFiniteAsTheDefault) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    creak::FloatPreference key;
    float stored;
    float read;
  };
  const Case cases[] = {
      {creak::prefs::kVolume, 0.5f, 0.5f},        {creak::prefs::kVolume, 7.0f, 1.0f},
      {creak::prefs::kVolume, -1.0f, 0.0f},       {creak::prefs::kVolume, std::nanf(""), 1.0f},
      {creak::prefs::kSensitivity, 50.0f, 50.0f}, {creak::prefs::kSensitivity, 1e30f, 1000.0f},
      {creak::prefs::kSensitivity, -3.0f, 0.0f},  {creak::prefs::kSensitivity, kInf, 50.0f},
      {creak::prefs::kSensitivity, -kInf, 50.0f},
  };
  for (const auto& c : cases) {
    platform::Preferences store;
    store.OpenInMemory();
    store.SetFloat(c.key.name, c.stored);
    EXPECT_EQ(creak::Read(store, c.key), c.read) << c.key.name << " stored as " << c.stored;
  }
}

}  // namespace
