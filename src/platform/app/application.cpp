#include "platform/app/application.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/core/reports.h"

namespace platform {

Status Application::OpenURL(const std::string& url) {
  Value report = Value::MakeObject();
  report.Set("url", url);
  Reports::Global().Emit(report);
  if (headless_) return Status::Ok();
  if (SDL_OpenURL(url.c_str()) != 0) return Status::Error(std::string("cannot open address: ") + SDL_GetError());
  return Status::Ok();
}

Status Application::CaptureScreenshot(const std::string& path, int superSize) {
  if (!screenshot_) return Status::Error("no renderer to capture " + path);
  return screenshot_(path, superSize < 1 ? 1 : superSize);
}

}  // namespace platform
