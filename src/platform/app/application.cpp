/*
 * Checks and opens web addresses, turns the system's lifecycle events into one handler call per
 * real change between foreground and background, and passes screenshot requests to an installed
 * handler. The `inBackground_` flag links the lifecycle events: it filters out the second event of
 * each pair.
 */
#include "platform/app/application.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/engine.h"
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
  // Unsigned, so that bytes of 0x80 and above don't compare as negative and count as blanks.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

Status Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) return Status::Error("not a web address: \"" + url + "\"");
  Value report = Value::MakeObject();
  report.Set("open", url);
  // Emitted before the headless check and the SDL call, so a failed open is reported too.
  engine_.reports().Emit(report);
  if (headless_) return Status::Ok();
  if (SDL_OpenURL(url.c_str()) != 0)
    return Status::Error(std::string("cannot open address: ") + SDL_GetError());
  return Status::Ok();
}

void Application::HandleLifecycle(Lifecycle event) {
  bool background = false;
  switch (event) {
    case Lifecycle::LowMemory:
      Log(engine_, "Low memory: the system asked the game to free what it can");
      return;
    case Lifecycle::WillEnterBackground:
    case Lifecycle::DidEnterBackground:
      focused = false;
      if (inBackground_) return;
      background = true;
      break;
    case Lifecycle::WillEnterForeground:
    case Lifecycle::DidEnterForeground:
      focused = true;
      if (!inBackground_) return;
      if (!suspended()) ++foregroundReturns_;
      break;
  }
  // Set before the handlers run, so one that asks `inBackground()` sees the new state.
  inBackground_ = background;
  // A copy: a handler may add or remove handlers.
  std::vector<Handler> handlers = lifecycleHandlers_;
  for (const auto& h : handlers) h.call(background);
}

int Application::AddLifecycleHandler(std::function<void(bool)> handler) {
  lifecycleHandlers_.push_back({nextHandlerId_, std::move(handler)});
  return nextHandlerId_++;
}

void Application::RemoveLifecycleHandler(int id) {
  std::erase_if(lifecycleHandlers_, [id](const Handler& h) { return h.id == id; });
}

Status Application::CaptureScreenshot(const std::string& path, int superSize) {
  if (!screenshot_) return Status::Error("no renderer to capture " + path);
  // A `superSize` of zero or less becomes 1.
  return screenshot_(path, superSize < 1 ? 1 : superSize);
}

}  // namespace platform
