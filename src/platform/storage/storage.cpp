/*
 * Picks the data folder once in Init and offers static whole-file helpers that work on any path.
 * WriteFileAtomic does its steps in a fixed order, telling the observer after each one, and sends
 * errors before and at the rename through one local helper that cleans up. The test hooks are
 * process-wide state, shared by all callers.
 */
#include "platform/storage/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
// Test hooks, process-wide like the files they watch: writes happen outside
// any engine (tools, standalone stores), and no game code sets them.
bool gFailBeforeRename = false;

Storage::WriteObserver& Observer() {
  // Built on first use, so a caller running during static initialisation finds it ready.
  static Storage::WriteObserver observer;
  return observer;
}
}  // namespace

void Storage::FailNextWriteBeforeRename() { gFailBeforeRename = true; }

void Storage::SetWriteObserver(WriteObserver observer) { Observer() = std::move(observer); }

Status Storage::Init(const std::string& overrideDir) {
  std::string dir = overrideDir;
  // A variable that is set but empty counts as not set.
  if (dir.empty())
    if (const char* env = std::getenv("CREAK_DATA_DIR"); env && *env) dir = env;
  if (dir.empty()) {
    if (char* pref = SDL_GetPrefPath("Creak", "Creak")) {
      dir = pref;
      SDL_free(pref);
    }
  }
  if (dir.empty()) return Status::Error("no persistent data folder could be found");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Status::Error("cannot create data folder " + dir + ": " + ec.message());
  // Made absolute so that a later change of working directory does not move the folder.
  std::filesystem::path abs = std::filesystem::absolute(dir, ec);
  dataDir_ = (ec ? std::filesystem::path(dir) : abs).lexically_normal().string();
  while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
  return Status::Ok();
}

bool Storage::Exists(const std::string& path) {
  std::error_code ec;
  // Follows links; a folder, a missing file and a failed lookup all give false.
  return std::filesystem::is_regular_file(path, ec);
}

Status Storage::ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Error("cannot open " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail bit on ss and not on in, so it reads as an empty string. out is
  // assigned only on success.
  if (in.bad()) return Status::Error("cannot read " + path);
  out = ss.str();
  return Status::Ok();
}

Status Storage::WriteFileAtomic(const std::string& path, std::string_view contents) {
  const std::string tmp = path + ".tmp";
  auto reason = [] { return std::string(std::strerror(errno)); };
  auto notify = [](WriteStep step, const std::string& what) {
    if (WriteObserver& o = Observer()) o(step, what);
  };

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Status::Error("cannot write " + path + ": cannot create " + tmp + ": " + reason());
  auto fail = [&](const std::string& what) {
    // The reason is taken before close and unlink, since either may overwrite errno.
    std::string why = what + ": " + reason();
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return Status::Error("cannot write " + path + ": " + why);
  };

  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("writing " + tmp);
    }
    // write may take fewer bytes than asked: 4 of 10 leaves 6 for the next round.
    data += n;
    left -= static_cast<size_t>(n);
  }
  notify(WriteStep::WriteTemporary, tmp);
  // Flushed before the rename; otherwise a power cut could leave the new name pointing at data
  // that never reached the disk.
  if (::fsync(fd) != 0) return fail("flushing " + tmp);
  notify(WriteStep::FlushTemporary, tmp);
  int closed = ::close(fd);
  // Tells fail not to close the descriptor again, as its number may already belong to another
  // file.
  fd = -1;
  if (closed != 0) return fail("closing " + tmp);

  if (gFailBeforeRename) {
    gFailBeforeRename = false;
    // Returns without fail, which would remove the temporary file.
    return Status::Error("write of " + path + " interrupted before the rename");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("renaming " + tmp);
  notify(WriteStep::Rename, path);

  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare name such as "prefs.json" has no parent, so the current folder is flushed.
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool flushed = dir >= 0 && ::fsync(dir) == 0;
  std::string why = flushed ? "" : reason();
  if (dir >= 0) ::close(dir);
  // The rename has already happened, so there is no temporary file left to remove.
  if (!flushed) return Status::Error("wrote " + path + " but cannot flush its folder " + folder + ": " + why);
  notify(WriteStep::FlushFolder, folder);
  return Status::Ok();
}

}  // namespace platform
