#pragma once
// The push-notification service, simulated.
//
// Start-up follows the phone SDK: StartInit(appId), the handlers, EndInit().
// EndInit without an app id starts nothing (logged); the app id is never
// logged or reported. OpenNotification plays a notification the player
// tapped: its handlers run on the main thread in a later frame. Events are
// reported as {"ad": "push_init"} and {"ad": "push_opened"}.

#include <string>

#include "platform/ads/ad_event.h"

namespace platform {

class CallbackQueue;
class Engine;

struct PushNotification {
  std::string title;
  std::string body;
  std::string payload;  // data the sender attached (JSON text or empty)
};

class PushService {
 public:
  /// How a notification that arrives while the app is in front is shown.
  enum class InFocusDisplay { None, InAppAlert, Notification };

  PushService(Engine& engine, CallbackQueue& queue) : engine_(engine), queue_(queue) {}

  /// Begins set-up; a second set-up after a successful start is ignored.
  void StartInit(const std::string& appId);
  void HandleNotificationOpened(AdEvent<const PushNotification&>::Handler handler);
  void EndInit();
  void SetInFocusDisplaying(InFocusDisplay mode) { inFocusDisplay_ = mode; }

  bool isStarted() const { return started_; }
  InFocusDisplay inFocusDisplay() const { return inFocusDisplay_; }
  int openedHandlerCount() const { return opened_.handlerCount(); }

  /// Simulates the player opening a notification; ignored before start.
  void OpenNotification(PushNotification notification);

 private:
  Engine& engine_;
  CallbackQueue& queue_;
  bool setupOpen_ = false;
  bool started_ = false;
  std::string appId_;
  InFocusDisplay inFocusDisplay_ = InFocusDisplay::InAppAlert;
  AdEvent<const PushNotification&> opened_;
};

}  // namespace platform
