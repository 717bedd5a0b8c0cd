#pragma once
// Where the game's assets (scenes, sounds, fonts, config) live: the
// CREAK_ASSETS environment variable, else `assets/` beside or above the
// executable, else the source tree's assets folder.

#include <string>

namespace platform {

/// Absolute path of the assets folder, no trailing slash.
const std::string& AssetsRoot();
/// Overrides the assets folder (tests).
void SetAssetsRoot(const std::string& path);
/// AssetsRoot() + "/" + relative.
std::string AssetPath(const std::string& relative);

}  // namespace platform
