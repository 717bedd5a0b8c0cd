#pragma once
// The ad and push services as one engine subsystem: the primary and the
// secondary ad-mediation services, the push service, their settings and the
// full-screen ad surface they share.
//
// Game code reaches it with engine.Get<platform::AdServices>() (null when the
// platform was not installed). Service answers queued during a frame are
// delivered after Update of the next frame (AfterUpdate), in the order they
// were queued, on the main thread.

#include <memory>
#include <string>

#include "platform/ads/ad_screen.h"
#include "platform/ads/callback_queue.h"
#include "platform/ads/primary_mediation.h"
#include "platform/ads/push_service.h"
#include "platform/ads/secondary_mediation.h"
#include "platform/ads/services_config.h"
#include "platform/core/status.h"
#include "platform/core/subsystem.h"

namespace platform {

class Engine;

class AdServices : public Subsystem {
 public:
  AdServices(Engine& engine, bool headless);
  ~AdServices() override;

  /// Reads the settings file; on failure keeps empty settings (every
  /// service then stays off) and logs the reason. Form warnings are logged.
  Status LoadConfigFile(const std::string& path);
  /// Replaces the settings (tests). Services already started keep running.
  void Configure(ServicesConfig config) { config_ = std::move(config); }
  const ServicesConfig& config() const { return config_; }
  /// Result of the last LoadConfigFile (ok when none was read).
  const Status& configStatus() const { return configStatus_; }

  PrimaryMediation& primary() { return primary_; }
  SecondaryMediation& secondary() { return secondary_; }
  PushService& push() { return push_; }
  AdScreen& screen() { return screen_; }
  /// Answers not yet delivered.
  size_t pendingCallbacks() const { return queue_.size(); }

  void AfterUpdate(Engine& engine, float dt) override;

 private:
  Engine& engine_;
  ServicesConfig config_;
  Status configStatus_ = Status::Ok();
  CallbackQueue queue_;
  AdScreen screen_;
  PrimaryMediation primary_;
  SecondaryMediation secondary_;
  PushService push_;
};

}  // namespace platform
