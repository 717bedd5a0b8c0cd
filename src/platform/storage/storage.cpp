#include "platform/storage/storage.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace {
bool gFailBeforeRename = false;
}

void Storage::FailNextWriteBeforeRename() { gFailBeforeRename = true; }

Status Storage::Init(const std::string& overrideDir) {
  std::string dir = overrideDir;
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
  std::filesystem::path abs = std::filesystem::absolute(dir, ec);
  dataDir_ = (ec ? std::filesystem::path(dir) : abs).lexically_normal().string();
  while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
  return Status::Ok();
}

bool Storage::Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

Status Storage::ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Error("cannot open " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return Status::Error("cannot read " + path);
  out = ss.str();
  return Status::Ok();
}

Status Storage::WriteFileAtomic(const std::string& path, std::string_view contents) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return Status::Error("cannot write " + tmp + ": " + std::strerror(errno));
  bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(tmp.c_str());
    return Status::Error("cannot write " + tmp + " (storage full or not writable)");
  }
  if (gFailBeforeRename) {
    gFailBeforeRename = false;
    return Status::Error("write of " + path + " interrupted before the rename");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    std::remove(tmp.c_str());
    return Status::Error("cannot replace " + path + ": " + why);
  }
  return Status::Ok();
}

}  // namespace platform
