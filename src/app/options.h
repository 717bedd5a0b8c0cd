#pragma once
// Command-line options of the `creak` executable.

#include <cstdint>
#include <string>

#include "platform/ui/safe_area.h"

namespace creak {

struct RunOptions {
  bool headless = false;
  bool draw = false;       // headless: draw every frame offscreen, as a window would (--draw)
  double dt = 1.0 / 60.0;  // seconds per frame
  float seconds = 10.0f;   // game seconds to run, headless
  std::string scene;       // registered name or path; empty = start scene
  uint64_t seed = 1;
  std::string dataDir;  // empty = CREAK_DATA_DIR or the per-user folder
  bool offline = false;
  std::string inputFile;     // input script to play
  std::string recordFile;    // where to record what fed the input
  std::string servicesFile;  // ad and push settings; empty = assets/config/services.json
  int screenWidth = 1280;    // headless screen, pixels (--screen WxH)
  int screenHeight = 720;
  platform::SafeAreaInsets safeAreaInsets;  // --safe-area-insets L,T,R,B (pixels)
  bool autopilot = false;                   // --autopilot: the player bot plays (headless or in the window)
  bool noEnemy = false;                     // --no-enemy: the level's enemy is kept out for good
  bool soak = false;  // --soak: the bot plays again and again for --seconds, reporting each quarter
  bool help = false;
  bool componentReference = false;  // --component-reference: print docs/components.md and stop
  std::string bakeNavMeshDir;       // --bake-navmesh DIR: write the scenes' baked meshes there and stop
};

/// Parses argv; false with `error` set for bad arguments.
bool ParseOptions(int argc, char** argv, RunOptions& out, std::string& error);
const char* UsageText();

}  // namespace creak
