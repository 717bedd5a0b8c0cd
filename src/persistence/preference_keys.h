#pragma once
// The game's stored preferences: the one list of their keys, types and
// defaults. The level and the menus read and write them through these.
//
//   "HasSaveGame"  int    1: a saved game can be continued        (0)
//   "LoadGame"     int    1: the level being started restores the save (0)
//   "SceneName"    text   the scene the loading scene loads next  ("")
//   "Volume"       float  master volume, as the sliders give it   (1)    0 to 1
//   "Sensitivity"  float  look sensitivity, as the sliders give it (50)   0 to 1000
//   "Brightness"   float  the picture's brightness multiplier       (1)    0.5 to 2
//   "InvertLook"   int    1: looking up and down is inverted       (0)
//   "ControlsShown" int   1: the controls help has been shown once (0)
//
// A float key reads clamped to its range, and a value that is not finite
// reads as the default: a damaged file never makes the look rate or the
// volume unusable.
//
// Only 1 counts as yes for the integer keys; any other value, and
// absence, count as no. A key stored as another type reads as its default.

#include <string>

#include "platform/core/status.h"
#include "platform/storage/preferences.h"

namespace creak {

struct IntPreference {
  const char* name;
  int defaultValue;
};
struct FloatPreference {
  const char* name;
  float defaultValue;
  float min, max;  // the range every read is clamped to
};
struct TextPreference {
  const char* name;
  const char* defaultValue;
};

namespace prefs {
inline constexpr IntPreference kHasSaveGame{"HasSaveGame", 0};
inline constexpr IntPreference kLoadGame{"LoadGame", 0};
inline constexpr TextPreference kSceneName{"SceneName", ""};
inline constexpr FloatPreference kVolume{"Volume", 1.0f, 0.0f, 1.0f};
inline constexpr FloatPreference kSensitivity{"Sensitivity", 50.0f, 0.0f, 1000.0f};
inline constexpr FloatPreference kBrightness{"Brightness", 1.0f, 0.5f, 2.0f};
inline constexpr IntPreference kInvertLook{"InvertLook", 0};
inline constexpr IntPreference kControlsShown{"ControlsShown", 0};
}  // namespace prefs

/// The stored value, or the key's default when it is absent (floats:
/// clamped to the key's range; the default when not finite).
int Read(const platform::Preferences& store, IntPreference key);
float Read(const platform::Preferences& store, FloatPreference key);
std::string Read(const platform::Preferences& store, TextPreference key);
/// True only when the key is stored and holds 1.
bool IsYes(const platform::Preferences& store, IntPreference key);

/// Stores the value; a failed write is logged by the store and returned.
platform::Status Write(platform::Preferences& store, IntPreference key, int value);
platform::Status Write(platform::Preferences& store, FloatPreference key, float value);
platform::Status Write(platform::Preferences& store, TextPreference key, const std::string& value);
/// Stores a setting where a failed write needs nothing more from the caller:
/// the store has logged it with the path and the reason, and keeps the value
/// in memory so the next write that succeeds carries it.
template <class Key, class V>
void WriteLoggingFailure(platform::Preferences& store, Key key, const V& value) {
  (void)Write(store, key, value);
}

}  // namespace creak
