/*
 * Runs a full-screen surface by lending the application a label and a tick closure. Open installs
 * both, Tick adds up time and looks for a close request, and Close removes them before it tells
 * the opener.
 */
#include "platform/ads/ad_screen.h"

#include <utility>

#include "platform/core/engine.h"

namespace platform {

// The installed closure holds `this`, so it must not outlive the screen. The close callback is not
// run here.
AdScreen::~AdScreen() {
  if (open_) {
    engine_.app().suspendedTick = nullptr;
    engine_.app().suspendedLabel.clear();
  }
}

bool AdScreen::available() const { return !open_ && !engine_.app().suspended(); }

bool AdScreen::Open(std::string label, float seconds, std::function<void()> onClosed) {
  if (!available()) return false;
  if (headless_ && seconds <= 0) {
    if (onClosed) onClosed();
    return true;
  }
  open_ = true;
  seconds_ = seconds;
  elapsed_ = 0;
  onClosed_ = std::move(onClosed);
  engine_.app().suspendedLabel = std::move(label);
  engine_.app().suspendedTick = [this](float dt) { Tick(dt); };
  return true;
}

void AdScreen::Tick(float dt) {
  if (!open_) return;
  elapsed_ += dt;
  const Application& app = engine_.app();
  Application::Box box = Application::SuspendedCloseBox(app.screenWidth, app.screenHeight);
  bool closeTapped = engine_.input().GetButtonDown(kCloseButton);
  for (const PointerEvent& e : engine_.input().TakePointerEvents()) {
    if (e.phase == PointerEvent::Phase::Drag) continue;
    if (e.position.x >= box.x0 && e.position.x <= box.x1 && e.position.y >= box.y0 && e.position.y <= box.y1)
      closeTapped = true;
  }
  engine_.input().ConsumeDowns();
  // Zero seconds is kept out of the time test, or such a surface would close on its first tick.
  if (closeTapped || (seconds_ > 0 && elapsed_ >= seconds_)) Close();
}

void AdScreen::Close() {
  open_ = false;
  // Clearing the tick destroys the closure that is running this call; only
  // members are touched after it.
  auto onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  engine_.app().suspendedLabel.clear();
  engine_.app().suspendedTick = nullptr;
  // Runs last, with the state already cleared, so the callback can open another surface.
  if (onClosed) onClosed();
}

}  // namespace platform
