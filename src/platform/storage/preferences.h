#pragma once
// The preference store: int, float and text values under text keys, kept
// in one file ("prefs.json") in the persistent data folder and rewritten
// atomically after every change. Reading a key stored as another type
// gives the default.
//
// Nothing stored is lost to a damaged file: an unreadable file is copied
// aside (prefs.json.bad, or prefs.json.bad.1 and on when that exists)
// before anything replaces it, and while it cannot be copied the store
// does not write. Entries the store does not take (kinds it does not know,
// integers beyond 32 bits, non-finite floats) read as absent but are
// written back unchanged until their key is set or deleted. A preference
// file that is a symbolic link is written through to its target.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/status.h"
#include "platform/core/value.h"

namespace platform {

class Engine;

class Preferences {
 public:
  /// `engine` receives the store's log lines; a store of its own (tools,
  /// tests) logs to standard error only.
  explicit Preferences(Engine* engine = nullptr) : engine_(engine) {}

  /// Loads the store from `folder`/prefs.json. A missing file is an empty
  /// store; an unreadable one is logged and treated as empty (and kept
  /// aside, see above). A temporary file left by an interrupted write is
  /// removed.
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
  /// Copies the unreadable file aside; false (and logged) when it cannot.
  bool KeepUnreadable(const std::string& why);
  Engine* engine_;
  std::map<std::string, Entry, std::less<>> values_;
  std::map<std::string, Value, std::less<>> kept_;  // entries not taken, as they were
  std::string path_;                                // empty for in-memory stores
  bool unreadableNotKept_ = false;                  // writing would lose the unreadable file
  std::string unreadableWhy_;
};

}  // namespace platform
