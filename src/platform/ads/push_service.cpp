/*
 * Simulates a push service that is set up between StartInit and EndInit and then passes opened
 * notifications to its handlers through the callback queue.
 */
#include "platform/ads/push_service.h"

#include <utility>

#include "platform/ads/callback_queue.h"
#include "platform/core/log.h"

namespace platform {

void PushService::StartInit(const std::string& appId) {
  if (started_) {
    Log(engine_, "push: service already started");
    return;
  }
  setupOpen_ = true;
  appId_ = appId;
}

void PushService::HandleNotificationOpened(AdEvent<const PushNotification&>::Handler handler) {
  opened_.Add(std::move(handler));
}

void PushService::EndInit() {
  if (!setupOpen_) {
    if (!started_) Log(engine_, "push: EndInit without StartInit; ignored");
    return;
  }
  setupOpen_ = false;
  // Set-up is closed but the service is not started, so StartInit can be called again with another
  // id.
  if (appId_.empty()) {
    Log(engine_, "push: no app id set; the service stays off");
    return;
  }
  started_ = true;
  ReportAdEvent(engine_, "push_init");
}

void PushService::OpenNotification(PushNotification notification) {
  if (!started_) return;
  // Handlers are looked up at delivery, so one added after this call but before then is still
  // told.
  queue_.Push([this, n = std::move(notification)] {
    ReportAdEvent(engine_, "push_opened");
    opened_.Fire(n);
  });
}

}  // namespace platform
