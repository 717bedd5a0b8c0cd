#include "platform/ads/ads_module.h"

#include <memory>

#include "platform/ads/ad_services.h"
#include "platform/app/assets.h"
#include "platform/app/platform_options.h"
#include "platform/core/engine.h"

namespace platform {

void InstallAds(Engine& engine, const PlatformOptions& options) {
  auto services = std::make_unique<AdServices>(engine, options.headless);
  services->LoadConfigFile(options.servicesFile.empty() ? AssetPath("config/services.json")
                                                        : options.servicesFile);
  engine.AddSubsystem(std::move(services));
}

}  // namespace platform
