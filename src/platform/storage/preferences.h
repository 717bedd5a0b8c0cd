#pragma once
// The preference store: int, float and text values under text keys, kept
// in one file ("prefs.json") in the persistent data folder and rewritten
// atomically after every change. Reading a key stored as another type
// gives the default.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/status.h"

namespace platform {

class Preferences {
 public:
  /// Loads the store from `folder`/prefs.json. A missing file is an empty
  /// store; an unreadable one is logged and treated as empty (and kept
  /// aside as prefs.json.bad so nothing is silently lost).
  Status Open(const std::string& folder);
  /// A store that lives in memory only (tests).
  void OpenInMemory();

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
  /// Each change writes the file at once (atomically). A write that fails
  /// is logged with the path and the reason and returned; the value stays
  /// set in memory and goes out with the next write that succeeds.
  Status SetInt(const std::string& key, int value);
  Status SetFloat(const std::string& key, float value);
  Status SetString(const std::string& key, const std::string& value);
  Status DeleteKey(const std::string& key);
  Status DeleteAll();
  /// Writes the file now; Set* already do this. Logs a failure.
  Status Save();
  const std::string& filePath() const { return path_; }

 private:
  using Entry = std::variant<int, float, std::string>;
  std::map<std::string, Entry, std::less<>> values_;
  std::string path_;  // empty for in-memory stores
};

}  // namespace platform
