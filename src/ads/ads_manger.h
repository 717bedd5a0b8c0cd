#pragma once
// AdsManger: the game's one ad component. It sits in the start scene; when
// the device has a network connection it starts, one second later, the push
// service and the two ad-mediation services, then loads the scene "Main".
// Afterwards it shows interstitials on request (units A, B, C of the primary
// service in that order, else the secondary service) and keeps the
// interstitial units loaded, retrying failed loads with a back-off of
// 2^min(6, failures) seconds (2, 4, 8, 16, 32, then 64).
//
// Nothing is set from a scene: every identifier is a service setting
// (assets/config/services.json), copied in at creation (rewarded and banner
// units) and during start-up (the rest); the manager's state is dumped.
// sdkKey and secondSdkAppKey are secrets: they are not registered, so no
// dump, scene file or log ever shows them.
//
// Lifetime: the manager's object survives scene loads; Instance is a weak
// handle and reads empty once the manager is destroyed. A second manager
// (the start scene loaded again while the first lives) leaves Instance and
// the services to the first and starts nothing; it only carries the start
// scene on to "Main" after the same second.
// Every call reaches the services through engine.Get<platform::AdServices>();
// without that subsystem the operations do nothing.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace platform {
class AdServices;
struct PushNotification;
}  // namespace platform

namespace creak {

class AdsManger : public platform::Component {
 public:
  /// The live ad manager; empty before one is created and after it is gone.
  static platform::Ref<AdsManger> Instance;

  bool conex = false;  // the network was reachable when the manager started
  std::string sdkKey;  // secret; never registered or logged
  std::string rewardedAdUnitId, bannerAdUnitId;
  std::string interstitialAdUnitA, interstitialAdUnitB, interstitialAdUnitC;
  std::string secondSdkAppKey;  // secret; never registered or logged
  std::string defaultPlacement, fallbackPlacement;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;

  static constexpr const char* kDefaultPlacement = "DefaultInterstitial";
  static constexpr const char* kFallbackPlacement = "Level_Complete";
  static constexpr const char* kNextScene = "Main";
  /// Longest back-off, as a power of two: 2^6 = 64 seconds.
  static constexpr int kMaxBackoffExponent = 6;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- called by game code through Instance ----
  /// Shows the first ready interstitial (A, B, C, then the secondary
  /// service); returns at once, the caller never waits for the ad.
  void showInterstitial();

  // ---- bound to UI controls or the scene; no game code calls them ----
  void ShowRewardedVideo();
  void ShowBanner();
  void HideBanner();
  void InitializeRewardedAds();
  void loadInters();
  /// Opens the primary service's mediation debugger.
  void TestIntegration();
  /// Whether the secondary service has an interstitial ready.
  bool IsInterstitialAvailable();

  // ---- internal, by name for delayed calls ----
  void LoadInterstitials();
  void LoadRewarded();
  void InitializeInterstitialAds();
  platform::Sequence StartServices();

  // ---- service callbacks ----
  void OnSdkInitialized();
  void OnInterstitialLoaded(const std::string& unit);
  void OnInterstitialLoadFailed(const std::string& unit);
  void OnInterstitialDisplayed(const std::string& unit);
  void OnInterstitialDisplayFailed(const std::string& unit);
  void OnInterstitialHidden(const std::string& unit);
  void OnRewardedAdLoaded(const std::string& unit);
  void OnRewardedAdLoadFailed(const std::string& unit);
  void OnRewardedAdDisplayFailed(const std::string& unit);
  /// The secondary service could not show with `placement`: tries the
  /// fallback placement once (a failing fallback is not retried).
  void onInterstitialAdShowFailed(const std::string& placement);
  void OnNotificationOpened(const platform::PushNotification& notification);

  /// Back-off before the next load after `failures` consecutive failures.
  static float RetryDelaySeconds(int failures);

 private:
  platform::AdServices* Services() const;
  platform::Sequence LoadNextSceneAfterDelay();
  /// Adds `method` of this manager as a handler of a service event. The
  /// handler holds a weak handle: once the manager is gone it does nothing
  /// (services outlive every scene, so nothing is removed).
  template <class Event, class Method>
  void Subscribe(Event& event, Method method);

  bool duplicate_ = false;
  bool interstitialHandlersSet_ = false;
  bool rewardedHandlersSet_ = false;
};

}  // namespace creak
