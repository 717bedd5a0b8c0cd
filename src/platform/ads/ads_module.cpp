#include "platform/ads/ads_module.h"

#include <memory>

#include "platform/ads/ad_services.h"
#include "platform/app/assets.h"
#include "platform/app/platform_options.h"
#include "platform/core/engine.h"

namespace platform {

void InstallAds(Engine& engine, const PlatformOptions& options) {
  auto services = std::make_unique<AdServices>(engine, options.headless || options.adsCloseAtOnce);
  // The result stays as configStatus(), which the runner checks before it
  // plays; without the file the services run on their defaults.
  (void)services->LoadConfigFile(options.servicesFile.empty() ? AssetPath("config/services.json")
                                                              : options.servicesFile);
  engine.AddSubsystem(std::move(services));
}

}  // namespace platform
