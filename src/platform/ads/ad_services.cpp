/*
 * Ties the ad and push services to one shared queue, screen and settings object, and delivers
 * their queued answers once per update. Settings are replaced by assignment to the same object, so
 * references to it stay valid.
 */
#include "platform/ads/ad_services.h"

#include <vector>

#include "platform/app/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace platform {

AdServices::AdServices(Engine& engine, bool headless)
    : engine_(engine),
      queue_(engine),
      screen_(engine, headless),
      primary_(engine, queue_, screen_, config_),
      secondary_(engine, queue_, screen_, config_),
      push_(engine, queue_) {}

// Undelivered answers are dropped without being run; their closures may point at services about to
// be destroyed.
AdServices::~AdServices() { queue_.Clear(); }

Status AdServices::LoadConfigFile(const std::string& path) {
  std::string text;
  Status s = ReadStreamFile(path, text);
  std::vector<std::string> warnings;
  // Parsing fills a local, so a refused file never leaves half-read settings in use.
  ServicesConfig loaded;
  if (s.ok()) s = ParseServicesConfigText(text, path, loaded, &warnings);
  if (!s.ok()) {
    config_ = ServicesConfig{};
    configStatus_ = Status::Error("ads: service settings refused: " + s.message());
    Log(engine_, configStatus_.message());
    return configStatus_;
  }
  for (const auto& w : warnings) Log(engine_, "ads: " + w);
  config_ = std::move(loaded);
  configStatus_ = Status::Ok();
  return configStatus_;
}

void AdServices::AfterUpdate(Engine&, float) { queue_.DeliverDue(); }

}  // namespace platform
