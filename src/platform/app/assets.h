#pragma once
// The game's packaged, read-only assets: scenes, sounds, the UI font and
// the service settings. Every read goes through SDL's file streams (on desktop
// Linux the C library's, so that reading assets does not load SDL), which
// on Android read a relative path from the app package's assets and on a
// desktop read the file system. Where the assets are:
//   - Android: the package's assets (the root is empty; paths stay relative);
//   - desktop: the CREAK_ASSETS environment variable if set, else `assets/`
//     beside the executable (the build copies assets/, the UI font and the
//     scene index there).
// Nothing here writes; writable data lives in the data folder (Storage).

#include <string>

#include "platform/core/status.h"

namespace platform {

/// The assets folder without a trailing slash; empty on Android, where
/// asset paths are relative to the package.
const std::string& AssetsRoot();
/// Overrides the assets folder (tests).
void SetAssetsRoot(const std::string& path);
/// Where `relative` (e.g. "sounds/door_open.wav") is read from.
std::string AssetPath(const std::string& relative);

/// Reads the whole asset `relative` into `out`.
[[nodiscard]] Status ReadAsset(const std::string& relative, std::string& out);
/// Reads a whole file through SDL's file streams: an asset path from
/// AssetPath, or any file path given on the command line. Files above
/// kMaxStreamBytes are refused.
[[nodiscard]] Status ReadStreamFile(const std::string& path, std::string& out);
constexpr long long kMaxStreamBytes = 256ll << 20;

}  // namespace platform
