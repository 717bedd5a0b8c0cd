/*
 * Maps each typed preference key to the store's call of the same type, so callers never spell a
 * key name or its default.
 */
#include "persistence/preference_keys.h"

namespace creak {

int Read(const platform::Preferences& store, IntPreference key) {
  return store.GetInt(key.name, key.defaultValue);
}

float Read(const platform::Preferences& store, FloatPreference key) {
  return store.GetFloat(key.name, key.defaultValue);
}

std::string Read(const platform::Preferences& store, TextPreference key) {
  return store.GetString(key.name, key.defaultValue);
}

// A stored 2 or -1 counts as no. The key's defaultValue plays no part, so an absent key is no
// whatever its default.
bool IsYes(const platform::Preferences& store, IntPreference key) {
  return store.HasKey(key.name) && store.GetInt(key.name, 0) == 1;
}

platform::Status Write(platform::Preferences& store, IntPreference key, int value) {
  return store.SetInt(key.name, value);
}

platform::Status Write(platform::Preferences& store, FloatPreference key, float value) {
  return store.SetFloat(key.name, value);
}

platform::Status Write(platform::Preferences& store, TextPreference key, const std::string& value) {
  return store.SetString(key.name, value);
}

}  // namespace creak
