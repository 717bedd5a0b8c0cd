#include "platform/app/application.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/log.h"
#include "platform/core/reports.h"

namespace platform {

bool Application::IsWebAddress(const std::string& url) {
  size_t hostStart = 0;
  for (const char* scheme : {"https://", "http://"}) {
    const size_t n = std::strlen(scheme);
    if (url.size() > n && SDL_strncasecmp(url.c_str(), scheme, n) == 0) hostStart = n;
  }
  if (hostStart == 0 || url[hostStart] == '/') return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

Status Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) return Status::Error("not a web address: \"" + url + "\"");
  Value report = Value::MakeObject();
  report.Set("open", url);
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
