#include "platform/ads/ads_module.h"

namespace platform {

void RegisterAdsTypes(TypeRegistry&) {}
void InstallAds(Engine&, const PlatformOptions&) {}

}  // namespace platform
