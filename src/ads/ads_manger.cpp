/*
 * Runs the game's ads from one component, which claims a static handle in Awake and launches a
 * start-up sequence in Start. After that, events drive the work: the primary service's
 * initialisation event adds the interstitial handlers and requests the units, a failed load
 * schedules a retry by method name, and a closed interstitial requests new loads. Rewarded ads
 * follow the same pattern but wait for their own initialising call. Methods look the services up
 * at the time of use and skip the service work when there are none.
 */
#include "ads/ads_manger.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_services.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace creak {

// LoadInterstitials and LoadRewarded are also the strings the load-failure handlers pass to
// Invoke, so a rename here must be made there too.
CREAK_COMPONENT(AdsManger) {
  component.State("conex", &AdsManger::conex)
      .Note("the network was reachable when the manager started")
      .State("rewardedAdUnitId", &AdsManger::rewardedAdUnitId)
      .Note("service setting, copied in at creation")
      .State("bannerAdUnitId", &AdsManger::bannerAdUnitId)
      .Note("service setting, copied in at creation")
      .State("interstitialAdUnitA", &AdsManger::interstitialAdUnitA)
      .Note("service setting, copied in during start-up")
      .State("interstitialAdUnitB", &AdsManger::interstitialAdUnitB)
      .Note("service setting, copied in during start-up")
      .State("interstitialAdUnitC", &AdsManger::interstitialAdUnitC)
      .Note("service setting, copied in during start-up")
      .State("defaultPlacement", &AdsManger::defaultPlacement)
      .Note("\"DefaultInterstitial\" once started")
      .State("fallbackPlacement", &AdsManger::fallbackPlacement)
      .Note("\"Level_Complete\" once started")
      .State("interstitialRetryAttempt", &AdsManger::interstitialRetryAttempt)
      .Note("consecutive load failures; reset only by a load")
      .State("rewardedRetryAttempt", &AdsManger::rewardedRetryAttempt)
      .Note("consecutive load failures; reset only by a load")
      .Method("showInterstitial", &AdsManger::showInterstitial)
      .Note("shows the first ready interstitial (A, B, C, then the secondary service)")
      .Method("ShowRewardedVideo", &AdsManger::ShowRewardedVideo)
      .Method("ShowBanner", &AdsManger::ShowBanner)
      .Method("HideBanner", &AdsManger::HideBanner)
      .Method("InitializeRewardedAds", &AdsManger::InitializeRewardedAds)
      .Method("loadInters", &AdsManger::loadInters)
      .Method("TestIntegration", &AdsManger::TestIntegration)
      .Note("opens the primary service's mediation debugger")
      .Method("IsInterstitialAvailable", &AdsManger::IsInterstitialAvailable)
      .Note("whether the secondary service has an interstitial ready")
      .Method("LoadInterstitials", &AdsManger::LoadInterstitials)
      .Note("for delayed calls")
      .Method("LoadRewarded", &AdsManger::LoadRewarded)
      .Note("for delayed calls")
      .Method("InitializeInterstitialAds", &AdsManger::InitializeInterstitialAds)
      .Note("for delayed calls");
}

platform::Ref<AdsManger> AdsManger::Instance;

// The argument pack lets one template serve events of different shapes: sdkInitialized calls its
// method with nothing, while the load and show events pass on a unit or placement string.
template <class Event, class Method>
void AdsManger::Subscribe(Event& event, Method method) {
  platform::Ref<AdsManger> self(this);
  event.Add([self, method](const auto&... args) {
    if (AdsManger* m = self.Get()) (m->*method)(args...);
  });
}

platform::AdServices* AdsManger::Services() const { return engine().Get<platform::AdServices>(); }

// The failure handlers count first and then ask, so the first failure gives 2^1 = 2 seconds and
// the third 2^3 = 8; a ninth is clamped to 6 and gives 64. Zero or less would give one second.
float AdsManger::RetryDelaySeconds(int failures) {
  return std::ldexp(1.0f, std::clamp(failures, 0, kMaxBackoffExponent));
}

void AdsManger::Awake() {
  // A handle whose manager is gone reads as null, so a new manager can take over. A duplicate
  // returns before it is marked to survive scene loads, and leaves the flag for Start to read.
  if (AdsManger* first = Instance.Get(); first && first != this) {
    duplicate_ = true;
    platform::Log("ads: the ad manager is already running; this one starts nothing");
    return;
  }
  Instance = platform::Ref<AdsManger>(this);
  // Game code reaches the manager through Instance from every later scene,
  // so it must outlive the start scene: a destroyed manager would leave
  // every caller without ads.
  engine().DontDestroyOnLoad(transform().root()->gameObject());
  // These two units are copied here rather than in StartServices, so they are filled even when
  // Start finds no network and returns early.
  if (platform::AdServices* services = Services()) {
    rewardedAdUnitId = services->config().rewardedAdUnitId;
    bannerAdUnitId = services->config().bannerAdUnitId;
  }
}

void AdsManger::Start() {
  // Reachability is sampled once. Without a network neither sequence runs, and this component
  // never loads the next scene; OfflineStart does that.
  conex = engine().app().internetReachability() != platform::NetworkReachability::NotReachable;
  if (!conex) return;
  StartSequence(duplicate_ ? LoadNextSceneAfterDelay() : StartServices());
}

void AdsManger::OnDestroy() {
  // Only the manager that holds Instance clears it; a duplicate going away must not cut callers
  // off from the first one.
  if (Instance.Get() == this) Instance.Reset();
}

platform::Sequence AdsManger::LoadNextSceneAfterDelay() {
  co_await platform::wait(1);
  engine().scenes().LoadScene(kNextScene);
}

platform::Sequence AdsManger::StartServices() {
  co_await platform::wait(1);
  platform::AdServices* services = Services();
  if (!services) {
    platform::Log("ads: no ad services installed");
    // The scene still changes when no services are installed, otherwise the game would stay on the
    // start scene.
    engine().scenes().LoadScene(kNextScene);
    co_return;
  }
  const platform::ServicesConfig& settings = services->config();

  // The members are filled before the service calls below, which read them, and the show methods
  // keep using them after this sequence has ended.
  interstitialAdUnitC = settings.interstitialAdUnitC;
  interstitialAdUnitB = settings.interstitialAdUnitB;
  interstitialAdUnitA = settings.interstitialAdUnitA;
  secondSdkAppKey = settings.secondSdkAppKey;
  defaultPlacement = kDefaultPlacement;
  fallbackPlacement = kFallbackPlacement;

  platform::PushService& push = services->push();
  push.StartInit(settings.pushAppId);
  platform::Ref<AdsManger> self(this);
  push.HandleNotificationOpened([self](const platform::PushNotification& n) {
    if (AdsManger* m = self.Get()) m->OnNotificationOpened(n);
  });
  push.EndInit();
  push.SetInFocusDisplaying(platform::PushService::InFocusDisplay::Notification);

  platform::PrimaryMediation& primary = services->primary();
  sdkKey = settings.sdkKey;
  primary.SetSdkKey(sdkKey);
  primary.SetIsAgeRestrictedUser(false);
  primary.SetDoNotSell(false);
  // The handler is added before InitializeSdk so that an event raised during that call is not
  // missed.
  Subscribe(primary.sdkInitialized, &AdsManger::OnSdkInitialized);
  primary.InitializeSdk();
  // Only unit A is requested at once; B and C are first requested when the initialisation event
  // reaches InitializeInterstitialAds.
  primary.LoadInterstitial(interstitialAdUnitA);

  platform::SecondaryMediation& secondary = services->secondary();
  // An existing relay object is taken as the sign that the secondary service is already set up,
  // and Init is then skipped.
  if (!engine().Find(platform::SecondaryMediation::kEventRelayObjectName))
    secondary.Init(secondSdkAppKey, {defaultPlacement, fallbackPlacement});
  if (!secondary.IsInterstitialReady()) secondary.LoadInterstitial();
  Subscribe(secondary.interstitialShowFailed, &AdsManger::onInterstitialAdShowFailed);

  engine().scenes().LoadScene(kNextScene);
}

void AdsManger::OnSdkInitialized() { InitializeInterstitialAds(); }

void AdsManger::InitializeInterstitialAds() {
  platform::AdServices* services = Services();
  if (!services) return;
  // This method can run again, by name or on another initialisation event, but the handlers must
  // be added once. With two copies of the failure handler, a single failed load would raise the
  // counter from 0 to 2 and schedule two reloads, after 2 and 4 seconds.
  if (!interstitialHandlersSet_) {
    interstitialHandlersSet_ = true;
    platform::PrimaryMediation& primary = services->primary();
    Subscribe(primary.interstitialLoaded, &AdsManger::OnInterstitialLoaded);
    Subscribe(primary.interstitialLoadFailed, &AdsManger::OnInterstitialLoadFailed);
    Subscribe(primary.interstitialDisplayed, &AdsManger::OnInterstitialDisplayed);
    Subscribe(primary.interstitialDisplayFailed, &AdsManger::OnInterstitialDisplayFailed);
    Subscribe(primary.interstitialHidden, &AdsManger::OnInterstitialHidden);
  }
  LoadInterstitials();
}

void AdsManger::LoadInterstitials() {
  platform::AdServices* services = Services();
  if (!services) return;
  services->primary().LoadInterstitial(interstitialAdUnitA);
  services->primary().LoadInterstitial(interstitialAdUnitB);
  services->primary().LoadInterstitial(interstitialAdUnitC);
}

void AdsManger::showInterstitial() {
  platform::AdServices* services = Services();
  if (!services) return;
  platform::PrimaryMediation& primary = services->primary();
  // The first ready unit wins: with A not ready and B ready, B is shown and neither C nor the
  // secondary service is asked.
  for (const std::string* unit : {&interstitialAdUnitA, &interstitialAdUnitB, &interstitialAdUnitC}) {
    if (primary.IsInterstitialReady(*unit)) {
      primary.ShowInterstitial(*unit);
      return;
    }
  }
  // Reached only when no primary unit was ready, so showing the secondary ad is paired with a new
  // request for unit A. If nothing is ready here either, the call ends without an ad.
  if (services->secondary().IsInterstitialReady()) {
    services->secondary().ShowInterstitial(defaultPlacement);
    primary.LoadInterstitial(interstitialAdUnitA);
  }
}

// The three units share one counter, so a load of any of them resets it. If A and B fail, the
// retries are set 2 and 4 seconds out; if C then loads, the next failure waits 2 seconds again.
void AdsManger::OnInterstitialLoaded(const std::string&) { interstitialRetryAttempt = 0; }

void AdsManger::OnInterstitialLoadFailed(const std::string&) {
  ++interstitialRetryAttempt;
  Invoke("LoadInterstitials", RetryDelaySeconds(interstitialRetryAttempt));
}

void AdsManger::OnInterstitialDisplayed(const std::string& unit) { platform::Log("Dispayeeed" + unit); }

void AdsManger::OnInterstitialDisplayFailed(const std::string& unit) {
  if (platform::AdServices* services = Services())
    services->primary().ShowInterstitial(unit == interstitialAdUnitA ? interstitialAdUnitB
                                                                     : interstitialAdUnitC);
  LoadInterstitials();
}

void AdsManger::OnInterstitialHidden(const std::string&) { LoadInterstitials(); }

// Start-up fills fallbackPlacement before it subscribes this handler, so the comparison below has
// a real name to test against.
void AdsManger::onInterstitialAdShowFailed(const std::string& placement) {
  platform::AdServices* services = Services();
  if (!services) return;
  // Showing the fallback again after it failed would ask again every frame.
  if (placement == fallbackPlacement) return;
  services->secondary().ShowInterstitial(fallbackPlacement);
}

void AdsManger::OnNotificationOpened(const platform::PushNotification&) {}

void AdsManger::InitializeRewardedAds() {
  platform::AdServices* services = Services();
  if (!services) return;
  // Start-up does not touch rewarded ads, so their handlers and first load come from here. The
  // flag keeps repeated calls from adding the handlers twice, while each call still requests a
  // load.
  if (!rewardedHandlersSet_) {
    rewardedHandlersSet_ = true;
    platform::PrimaryMediation& primary = services->primary();
    Subscribe(primary.rewardedLoaded, &AdsManger::OnRewardedAdLoaded);
    Subscribe(primary.rewardedLoadFailed, &AdsManger::OnRewardedAdLoadFailed);
    Subscribe(primary.rewardedDisplayFailed, &AdsManger::OnRewardedAdDisplayFailed);
  }
  LoadRewarded();
}

void AdsManger::LoadRewarded() {
  if (platform::AdServices* services = Services()) services->primary().LoadRewardedAd(rewardedAdUnitId);
}

void AdsManger::OnRewardedAdLoaded(const std::string&) { rewardedRetryAttempt = 0; }

void AdsManger::OnRewardedAdLoadFailed(const std::string&) {
  ++rewardedRetryAttempt;
  Invoke("LoadRewarded", RetryDelaySeconds(rewardedRetryAttempt));
}

void AdsManger::OnRewardedAdDisplayFailed(const std::string&) { LoadRewarded(); }

void AdsManger::ShowRewardedVideo() {
  platform::AdServices* services = Services();
  if (services && services->primary().IsRewardedAdReady(rewardedAdUnitId))
    services->primary().ShowRewardedAd(rewardedAdUnitId);
}

void AdsManger::ShowBanner() {
  if (platform::AdServices* services = Services()) services->primary().ShowBanner(bannerAdUnitId);
  // Logged even when no services are installed, so this line does not prove that a banner was
  // requested.
  platform::Log("show banner");
}

void AdsManger::HideBanner() {
  if (platform::AdServices* services = Services()) services->primary().HideBanner(bannerAdUnitId);
  platform::Log("hide banner");
}

void AdsManger::loadInters() {
  if (platform::AdServices* services = Services()) services->secondary().LoadInterstitial();
}

void AdsManger::TestIntegration() {
  if (platform::AdServices* services = Services()) services->primary().ShowMediationDebugger();
}

bool AdsManger::IsInterstitialAvailable() {
  platform::AdServices* services = Services();
  // Asks the secondary service alone: false does not mean showInterstitial has nothing to show,
  // since that tries the primary units first.
  return services && services->secondary().IsInterstitialReady();
}

}  // namespace creak
