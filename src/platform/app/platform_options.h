#pragma once
// How the platform is set up for a run: every engine module's Install reads
// these (platform/platform.h installs them all).

#include <string>

#include "platform/app/safe_area_insets.h"

namespace platform {

struct PlatformOptions {
  // Headless: no window; sounds go to the null output (no device is
  // opened) and, without `drawing`, the null renderer draws nothing (no GL
  // driver is loaded). Windowed engines get the device and GL ES.
  bool headless = true;
  // Headless: draw pictures offscreen on demand (screenshots).
  bool drawing = false;
  // Headless: open the sound device all the same (tests of its state).
  bool soundDevice = false;
  // An ad without a duration closes at once, as headless, in a window too
  // (the bot plays there, and its recording must replay headless).
  bool adsCloseAtOnce = false;
  int width = 1280;  // screen size in pixels
  int height = 720;
  std::string servicesFile;       // ad and push service settings; empty = assets/config/services.json
  SafeAreaInsets safeAreaInsets;  // pixels the device keeps at each screen edge (a notch)
};

}  // namespace platform
