#include "platform/app/assets.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

namespace {
// Process-wide: the installed assets are the same for every engine, and
// finding the folder once keeps the lookup off every read.
std::string& Root() {
  static std::string root;
  static bool found = false;
  if (!found) {
    found = true;
#ifndef __ANDROID__
    if (const char* env = std::getenv("CREAK_ASSETS"); env && *env) {
      root = env;
    } else if (char* base = SDL_GetBasePath()) {
      root = std::string(base) + "assets";
      SDL_free(base);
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

void SetAssetsRoot(const std::string& path) { Root() = path; }

std::string AssetPath(const std::string& relative) {
  const std::string& root = Root();
  return root.empty() ? relative : root + "/" + relative;
}

Status ReadAsset(const std::string& relative, std::string& out) {
  return ReadStreamFile(AssetPath(relative), out);
}

Status ReadStreamFile(const std::string& path, std::string& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return Status::Error("cannot open " + path + ": " + SDL_GetError());
  Sint64 size = SDL_RWsize(rw);
  if (size > kMaxStreamBytes) {
    SDL_RWclose(rw);
    return Status::Error(path + " is larger than " + std::to_string(kMaxStreamBytes >> 20) + " MiB");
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
  if (tooBig)
    return Status::Error(path + " is larger than " + std::to_string(kMaxStreamBytes >> 20) + " MiB");
  return Status::Ok();
}

}  // namespace platform
