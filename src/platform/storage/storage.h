#pragma once
// The persistent data folder and whole-file access.
//
// The folder is the per-user app folder by default; `--data-dir` and the
// CREAK_DATA_DIR environment variable override it. Writes replace a file
// atomically (temporary file in the same folder, flush, rename), so a crash
// leaves the old or the new content, never a torn file.

#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace platform {

class Storage {
 public:
  /// Chooses the folder: `overrideDir` if not empty, else CREAK_DATA_DIR,
  /// else the per-user app folder. Creates it if missing.
  Status Init(const std::string& overrideDir = "");
  /// Absolute path of the folder, without a trailing slash.
  const std::string& persistentDataPath() const { return dataDir_; }

  static bool Exists(const std::string& path);
  static Status ReadFile(const std::string& path, std::string& out);
  static Status WriteFileAtomic(const std::string& path, std::string_view contents);

  /// Test hook: the next atomic write stops after writing the temporary
  /// file, before the rename, and reports failure (as a crash would).
  static void FailNextWriteBeforeRename();

 private:
  std::string dataDir_;
};

}  // namespace platform
