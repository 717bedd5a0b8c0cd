#pragma once
// How the platform is set up for a run: every engine module's Install reads
// these (platform/platform.h installs them all).

#include <string>

#include "platform/app/safe_area_insets.h"

namespace platform {

struct PlatformOptions {
  bool headless = true;  // no window, null audio, offscreen drawing
  bool drawing = false;  // draw frames (headless: offscreen, for screenshots)
  int width = 1280;      // screen size in pixels
  int height = 720;
  std::string servicesFile;       // ad and push service settings; empty = assets/config/services.json
  SafeAreaInsets safeAreaInsets;  // pixels the device keeps at each screen edge (a notch)
};

}  // namespace platform
