/*
 * Each press of "a" saves a picture through the engine and moves the counter on by one, whether or
 * not the capture succeeds.
 */
#include "session/screenshot_key.h"

#include <string>

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace creak {

// Registered under a string that differs from the class name; scene files find the component by
// that string.
CREAK_COMPONENT_NAMED(ScreenshotKey, "Binance") {
  component.Field("superSize", &ScreenshotKey::superSize)
      .Min(1)
      .Note("resolution multiplier of the capture")
      .State("screenshotCounter", &ScreenshotKey::screenshotCounter)
      .Note("the number of the next picture");
}

void ScreenshotKey::Update() {
  if (!engine().input().GetKeyDown("a")) return;
  std::string name = "Screenshot" + std::to_string(screenshotCounter) + ".png";
  const std::string& folder = engine().storage().persistentDataPath();
  // An empty folder leaves the bare file name, with no leading slash.
  std::string path = folder.empty() ? name : folder + "/" + name;
  platform::Status s = engine().app().CaptureScreenshot(path, superSize);
  if (!s.ok()) platform::Log("Screenshot failed: " + s.message());
  ++screenshotCounter;
}

}  // namespace creak
