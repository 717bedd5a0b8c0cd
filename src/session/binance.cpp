/*
 * Pressing "a" writes a numbered PNG into the persistent data folder, or to the bare file name
 * when that folder is empty; a failed capture still uses up its number.
 */
#include "session/binance.h"

#include <string>

#include "platform/core/engine.h"

namespace creak {

void Binance::Update() {
  if (!engine().input().GetKeyDown("a")) return;
  std::string name = "Screenshot" + std::to_string(screenshotCounter) + ".png";
  const std::string& folder = engine().storage().persistentDataPath();
  std::string path = folder.empty() ? name : folder + "/" + name;
  platform::Status s = engine().app().CaptureScreenshot(path, superSize);
  if (!s.ok()) Log("Screenshot failed: " + s.message());
  ++screenshotCounter;
}

}  // namespace creak
