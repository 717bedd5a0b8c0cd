#pragma once
// The persistent data folder and whole-file access.
//
// The folder is the per-user app folder by default; `--data-dir` and the
// CREAK_DATA_DIR environment variable override it. Writes replace a file
// atomically (temporary file in the same folder, flush, rename, flush of the
// folder), so a crash or a power cut leaves the old or the new content,
// never a torn file.

#include <functional>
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
  /// Replaces `path` with `contents`: writes PATH.tmp in the same folder,
  /// flushes it to storage, renames it over `path` and flushes the folder.
  /// On failure (storage full, not writable, something else standing at
  /// PATH.tmp) the Status names the path and the reason, the old file is
  /// untouched and no temporary file of ours is left behind. Should only the
  /// last step fail, the new content is in place but may not survive a
  /// power cut; that is reported as a failure too.
  static Status WriteFileAtomic(const std::string& path, std::string_view contents);

  /// The steps of WriteFileAtomic, in the order they happen.
  enum class WriteStep { WriteTemporary, FlushTemporary, Rename, FlushFolder };
  /// Called after each step of an atomic write succeeded, with the file or
  /// folder it acted on. One process-wide observer (tests); empty removes it.
  using WriteObserver = std::function<void(WriteStep step, const std::string& path)>;
  static void SetWriteObserver(WriteObserver observer);

  /// Test hook: the next atomic write stops after writing the temporary
  /// file, before the rename, and reports failure (as a crash would: the
  /// temporary file stays).
  static void FailNextWriteBeforeRename();

 private:
  std::string dataDir_;
};

}  // namespace platform
