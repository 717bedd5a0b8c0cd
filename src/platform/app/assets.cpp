/*
 * Finds the assets folder, builds asset paths on it and reads whole files into strings. The folder
 * is looked up on first use and kept in one process-wide string that the getter, the override and
 * the path builder share. ReadAsset joins the path and hands it to ReadStreamFile, which reads in
 * blocks under a size limit, through either the C library or SDL depending on the build.
 */
#include "platform/app/assets.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef CREAK_SDL_ON_DEMAND
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef CREAK_SDL_ON_DEMAND
// The executable's folder with a trailing slash, as SDL_GetBasePath gives
// it, read without loading SDL (see sdl_library.cpp); empty when unknown.
std::string ExecutableFolder() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink adds no terminating zero, so the string is built from the returned length.
  if (n <= 0) return {};
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  // Keeps the slash: "/opt/game/run" gives "/opt/game/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
#endif

// Process-wide: the installed assets are the same for every engine, and
// finding the folder once keeps the lookup off every read.
std::string& Root() {
  static std::string root;
  static bool found = false;
  if (!found) {
    found = true;
#ifndef __ANDROID__
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CREAK_ASSETS"); env && *env) {
      root = env;
#ifdef CREAK_SDL_ON_DEMAND
    } else if (std::string base = ExecutableFolder(); !base.empty()) {
      root = base + "assets";
#else
    } else if (char* base = SDL_GetBasePath()) {
      root = std::string(base) + "assets";
      SDL_free(base);
#endif
    } else {
      root = "assets";
    }
    while (root.size() > 1 && root.back() == '/') root.pop_back();
#endif
  }
  return root;
}
}  // namespace

const std::string& AssetsRoot() { return Root(); }

// Calling Root() first completes the lookup, so a later call can't overwrite the path given here.
void SetAssetsRoot(const std::string& path) { Root() = path; }

std::string AssetPath(const std::string& relative) {
  const std::string& root = Root();
  // An empty root must add no slash, which would make the path absolute.
  return root.empty() ? relative : root + "/" + relative;
}

Status ReadAsset(const std::string& relative, std::string& out) {
  return ReadStreamFile(AssetPath(relative), out);
}

Status ReadStreamFile(const std::string& path, std::string& out) {
  const std::string tooLarge = path + " is larger than " + std::to_string(kMaxStreamBytes >> 20) + " MiB";
#ifdef CREAK_SDL_ON_DEMAND
  // The desktop's assets are files: read with the C library, without SDL.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Status::Error("cannot open " + path + ": " + std::strerror(errno));
  out.clear();
  char buf[16384];
  bool tooBig = false, failed = false;
  for (;;) {
    size_t n = std::fread(buf, 1, sizeof buf, f);
    // A short read doesn't end the loop, only an empty one does; ferror then tells a failure from
    // the end of the file.
    if (n == 0) {
      failed = std::ferror(f) != 0;
      break;
    }
    out.append(buf, n);
    // Checked after each block, so `out` passes the limit by at most one buffer before reading
    // stops.
    if (static_cast<long long>(out.size()) > kMaxStreamBytes) {
      tooBig = true;
      break;
    }
  }
  std::fclose(f);
  if (failed) return Status::Error("cannot read " + path);
  if (tooBig) return Status::Error(tooLarge);
  return Status::Ok();
#else
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return Status::Error("cannot open " + path + ": " + SDL_GetError());
  Sint64 size = SDL_RWsize(rw);
  // SDL gives a negative size when it is unknown; that passes here, skips the reserve, and the
  // check in the loop enforces the limit.
  if (size > kMaxStreamBytes) {
    SDL_RWclose(rw);
    return Status::Error(tooLarge);
  }
  out.clear();
  if (size > 0) out.reserve(static_cast<size_t>(size));
  char buf[16384];
  bool tooBig = false;
  for (;;) {
    size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
    if (n == 0) break;
    out.append(buf, n);
    if (static_cast<long long>(out.size()) > kMaxStreamBytes) {
      tooBig = true;
      break;
    }
  }
  SDL_RWclose(rw);
  if (tooBig) return Status::Error(tooLarge);
  return Status::Ok();
#endif
}

}  // namespace platform
