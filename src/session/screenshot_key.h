#pragma once
// ScreenshotKey (registered as "Binance"): the debug screenshot key. Each
// time the keyboard key A goes down, the screen is saved as
// "Screenshot{N}.png" in the persistent data folder at superSize times the
// screen resolution, N counting up from 0 in each run (so a new run
// overwrites the pictures of the last one). A failed capture is logged
// and still counts.

#include "platform/core/component.h"

namespace creak {

class ScreenshotKey : public platform::Component {
 public:
  int superSize = 2;
  int screenshotCounter = 0;

  void Update() override;
};

}  // namespace creak
