#pragma once
// The primary ad-mediation service, simulated: an SDK key, consent flags,
// initialisation, interstitial, rewarded and banner units, the mediation
// debugger.
//
// Contract (as a phone SDK behaves):
// - Every answer (initialised, loaded, load failed, displayed, display
//   failed, hidden, reward) arrives through the events below on the main
//   thread in a later frame, never inside the call that caused it.
// - Loads are accepted once initialisation has started. A load request for
//   a unit that is loading or already holds an ad is ignored, so repeated
//   requests cost nothing and give one answer per load. What each load
//   gives, whether a show fails and how long a shown ad stays up are
//   settings per unit (ServicesConfig).
// - Showing a unit that holds no ad is ignored (logged). Showing a loaded
//   ad uses it up, whether the show succeeds or fails; a shown interstitial
//   or rewarded video covers the game (AdScreen) until it closes.
// - A banner must be created before it can be shown or hidden.
// - Every event is reported as {"ad": EVENT, "unit": UNIT}: "init",
//   "initialized", "load", "loaded", "load_failed", "show", "displayed",
//   "display_failed", "hidden", "reward", "banner_shown", "banner_hidden",
//   "mediation_debugger". The SDK key is never logged or reported.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/ads/ad_event.h"

namespace platform {

class AdScreen;
class CallbackQueue;
class Engine;
struct ServicesConfig;

class PrimaryMediation {
 public:
  PrimaryMediation(Engine& engine, CallbackQueue& queue, AdScreen& screen, const ServicesConfig& config)
      : engine_(engine), queue_(queue), screen_(screen), config_(config) {}

  // ---- set-up ----
  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  bool hasSdkKey() const { return !sdkKey_.empty(); }
  void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
  void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
  bool isAgeRestrictedUser() const { return ageRestricted_; }
  bool doNotSell() const { return doNotSell_; }
  /// Starts initialisation; `sdkInitialized` fires in a later frame. Without
  /// an SDK key nothing starts (logged). A second call is ignored.
  void InitializeSdk();
  bool initializationStarted() const { return initStarted_; }
  bool isInitialized() const { return initialized_; }

  // ---- interstitial ----
  void LoadInterstitial(const std::string& unit);
  bool IsInterstitialReady(std::string_view unit) const;
  void ShowInterstitial(const std::string& unit);

  // ---- rewarded ----
  void LoadRewardedAd(const std::string& unit);
  bool IsRewardedAdReady(std::string_view unit) const;
  void ShowRewardedAd(const std::string& unit);

  // ---- banner ----
  void CreateBanner(const std::string& unit);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  bool IsBannerVisible(std::string_view unit) const { return visibleBanners_.count(unit) > 0; }

  /// Opens the mediation debugger over the game (closes like an ad).
  void ShowMediationDebugger();

  /// Load requests accepted so far for `unit` (interstitial or rewarded).
  int loadCount(std::string_view unit) const;

  AdEvent<> sdkInitialized;
  AdEvent<const std::string&> interstitialLoaded, interstitialLoadFailed, interstitialDisplayed,
      interstitialDisplayFailed, interstitialHidden;
  AdEvent<const std::string&> rewardedLoaded, rewardedLoadFailed, rewardedDisplayed, rewardedDisplayFailed,
      rewardedClicked, rewardedHidden, rewardedReceivedReward;

 private:
  enum class Kind { Interstitial, Rewarded };
  struct Unit {
    bool loading = false;
    bool ready = false;
    int loads = 0;  // accepted load requests
  };
  using UnitEvent = AdEvent<const std::string&>;
  struct Events {
    UnitEvent* loaded;
    UnitEvent* loadFailed;
    UnitEvent* displayed;
    UnitEvent* displayFailed;
    UnitEvent* hidden;
    UnitEvent* reward;  // rewarded units only
  };
  Events EventsOf(Kind kind);
  void Load(Kind kind, const std::string& unit);
  void Show(Kind kind, const std::string& unit);
  void Later(std::function<void()> fn);
  std::map<std::string, Unit, std::less<>>& Units(Kind kind) {
    return kind == Kind::Interstitial ? interstitials_ : rewarded_;
  }
  const std::map<std::string, Unit, std::less<>>& Units(Kind kind) const {
    return kind == Kind::Interstitial ? interstitials_ : rewarded_;
  }

  Engine& engine_;
  CallbackQueue& queue_;
  AdScreen& screen_;
  const ServicesConfig& config_;
  std::string sdkKey_;
  bool ageRestricted_ = false;
  bool doNotSell_ = false;
  bool initStarted_ = false;
  bool initialized_ = false;
  std::map<std::string, Unit, std::less<>> interstitials_, rewarded_;
  std::set<std::string, std::less<>> createdBanners_, visibleBanners_;
};

}  // namespace platform
