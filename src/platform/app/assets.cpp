#include "platform/app/assets.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace platform {

namespace {
std::string& Root() {
  static std::string root;
  return root;
}

std::string FindRoot() {
  if (const char* env = std::getenv("CREAK_ASSETS"); env && *env) return env;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / "assets" / "scenes", ec)) return (dir / "assets").string();
      if (dir == dir.root_path()) break;
    }
  }
#ifdef CREAK_SOURCE_ASSETS
  return CREAK_SOURCE_ASSETS;
#else
  return "assets";
#endif
}
}  // namespace

const std::string& AssetsRoot() {
  if (Root().empty()) Root() = FindRoot();
  return Root();
}

void SetAssetsRoot(const std::string& path) { Root() = path; }

std::string AssetPath(const std::string& relative) { return AssetsRoot() + "/" + relative; }

}  // namespace platform
