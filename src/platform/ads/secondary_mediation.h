#pragma once
// The secondary ad-mediation service, simulated: serves interstitials by
// placement name when the primary service has none ready.
//
// Contract:
// - Init(appKey, placements) starts the service and creates its event-relay
//   object (kEventRelayObjectName), which survives scene loads; a scene that
//   already holds that object has a started service. Without an app key
//   nothing starts (logged); a second Init is ignored.
// - One interstitial at a time: LoadInterstitial is accepted after Init and
//   ignored while a load is under way or an ad is ready. Its answer arrives
//   in a later frame on the main thread, as do all events below.
// - ShowInterstitial(placement) with no ad ready is ignored (logged). A
//   placement listed in the settings' failingPlacements is capped: the show
//   fails (interstitialShowFailed with the placement) and the ad stays
//   ready. Otherwise the ad is used up and covers the game until it closes.
// - Events are reported as {"ad": "secondary_" + EVENT, "unit": PLACEMENT}
//   with EVENT one of "init", "load", "loaded", "load_failed", "show",
//   "displayed", "show_failed", "hidden". The app key is never logged.

#include <string>
#include <vector>

#include "platform/ads/ad_event.h"

namespace platform {

class AdScreen;
class CallbackQueue;
class Engine;
struct ServicesConfig;

class SecondaryMediation {
 public:
  /// Name of the object the service creates at Init to relay its events.
  static constexpr const char* kEventRelayObjectName = "SecondaryMediationEvents";

  SecondaryMediation(Engine& engine, CallbackQueue& queue, AdScreen& screen, const ServicesConfig& config)
      : engine_(engine), queue_(queue), screen_(screen), config_(config) {}

  void Init(const std::string& appKey, const std::vector<std::string>& placements);
  bool isInitialized() const { return initialized_; }
  const std::vector<std::string>& placements() const { return placements_; }

  void LoadInterstitial();
  bool IsInterstitialReady() const { return ready_; }
  void ShowInterstitial(const std::string& placement);

  /// Load requests accepted so far.
  int loadCount() const { return loads_; }

  AdEvent<> interstitialLoaded, interstitialLoadFailed;
  AdEvent<const std::string&> interstitialShowSucceeded, interstitialShowFailed, interstitialClosed;

 private:
  void Later(std::function<void()> fn);

  Engine& engine_;
  CallbackQueue& queue_;
  AdScreen& screen_;
  const ServicesConfig& config_;
  bool initialized_ = false;
  std::vector<std::string> placements_;
  bool loading_ = false;
  bool ready_ = false;
  int loads_ = 0;
};

}  // namespace platform
