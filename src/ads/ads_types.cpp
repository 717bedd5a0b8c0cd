/*
 * Binds the two ads components and their members to the string names used by scene files, dumps
 * and calls by name. The manager's values are registered as state, while OfflineStart's are fields
 * a scene may set. The same names appear in each component's own CREAK_COMPONENT block, so a
 * renamed or added member has to be changed in both places.
 */
#include "ads/ads_types.h"

#include "ads/ads_manger.h"
#include "ads/offline_start.h"
#include "platform/core/type_registry.h"

namespace creak {

void RegisterAdsTypes(platform::TypeRegistry& registry) {
  // The service keys (sdkKey, secondSdkAppKey) are left out on purpose: a
  // registered field would show in dumps and could be set from a scene file.
  registry.Add<AdsManger>("AdsManger")
      .State("conex", &AdsManger::conex)
      .State("rewardedAdUnitId", &AdsManger::rewardedAdUnitId)
      .State("bannerAdUnitId", &AdsManger::bannerAdUnitId)
      .State("interstitialAdUnitA", &AdsManger::interstitialAdUnitA)
      .State("interstitialAdUnitB", &AdsManger::interstitialAdUnitB)
      .State("interstitialAdUnitC", &AdsManger::interstitialAdUnitC)
      .State("defaultPlacement", &AdsManger::defaultPlacement)
      .State("fallbackPlacement", &AdsManger::fallbackPlacement)
      .State("interstitialRetryAttempt", &AdsManger::interstitialRetryAttempt)
      .State("rewardedRetryAttempt", &AdsManger::rewardedRetryAttempt)
      .Method("showInterstitial", &AdsManger::showInterstitial)
      .Method("ShowRewardedVideo", &AdsManger::ShowRewardedVideo)
      .Method("ShowBanner", &AdsManger::ShowBanner)
      .Method("HideBanner", &AdsManger::HideBanner)
      .Method("InitializeRewardedAds", &AdsManger::InitializeRewardedAds)
      .Method("loadInters", &AdsManger::loadInters)
      .Method("TestIntegration", &AdsManger::TestIntegration)
      .Method("IsInterstitialAvailable", &AdsManger::IsInterstitialAvailable)
      .Method("LoadInterstitials", &AdsManger::LoadInterstitials)
      .Method("LoadRewarded", &AdsManger::LoadRewarded)
      .Method("InitializeInterstitialAds", &AdsManger::InitializeInterstitialAds);
  // A scene that leaves these fields out keeps the defaults from the class, the scene "Main" after
  // 1 second.
  registry.Add<OfflineStart>("OfflineStart")
      .Field("sceneName", &OfflineStart::sceneName)
      .Field("delay", &OfflineStart::delay);
}

}  // namespace creak
