/*
 * Simulates an interstitial service with two flags, loading and ready, and a queue that postpones
 * its answers. A call changes the flags or hands work to the queue; the queued functions report an
 * event first and then fire its handlers. Init must come before a load, and a load must have
 * filled before a show does anything.
 */
#include "platform/ads/secondary_mediation.h"

#include <algorithm>
#include <utility>

#include "platform/ads/ad_screen.h"
#include "platform/ads/callback_queue.h"
#include "platform/ads/services_config.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

void SecondaryMediation::Later(std::function<void()> fn) { queue_.Push(std::move(fn)); }

void SecondaryMediation::Init(const std::string& appKey, const std::vector<std::string>& placements) {
  if (initialized_) {
    Log(engine_, "ads: secondary mediation already started");
    return;
  }
  if (appKey.empty()) {
    Log(engine_, "ads: no secondary mediation app key set; the service stays off");
    return;
  }
  initialized_ = true;
  placements_ = placements;
  GameObject& relay = engine_.CreateObject(kEventRelayObjectName);
  engine_.DontDestroyOnLoad(relay);
  ReportAdEvent(engine_, "secondary_init");
}

void SecondaryMediation::LoadInterstitial() {
  if (!initialized_) {
    Log(engine_, "ads: secondary interstitial load before the service started; ignored");
    return;
  }
  if (loading_ || ready_) return;
  // The count before this load is its index: with loads {failed, loaded} the first request fails
  // and each later one fills.
  bool fills = config_.secondary.LoadOutcome(static_cast<size_t>(loads_));
  ++loads_;
  loading_ = true;
  ReportAdEvent(engine_, "secondary_load");
  Later([this, fills] {
    // The flags change before the handlers run, so a failure handler can call LoadInterstitial
    // again at once.
    loading_ = false;
    ready_ = fills;
    ReportAdEvent(engine_, fills ? "secondary_loaded" : "secondary_load_failed");
    (fills ? interstitialLoaded : interstitialLoadFailed).Fire();
  });
}

void SecondaryMediation::ShowInterstitial(const std::string& placement) {
  if (!ready_) {
    Log(engine_, "ads: secondary interstitial not ready; show of " + placement + " ignored");
    return;
  }
  ReportAdEvent(engine_, "secondary_show", placement);
  const auto& capped = config_.secondary.failingPlacements;
  bool fails = std::find(capped.begin(), capped.end(), placement) != capped.end();
  // Both kinds of failure leave ready_ set, so the ad can still be shown by a later call.
  if (fails || !screen_.available()) {
    if (!fails) Log(engine_, "ads: another ad is on screen; show of " + placement + " failed");
    Later([this, placement] {
      ReportAdEvent(engine_, "secondary_show_failed", placement);
      interstitialShowFailed.Fire(placement);
    });
    return;
  }
  ready_ = false;
  // Queued before the screen opens: if the ad closes at once, its closed event is still queued
  // after this one.
  Later([this, placement] {
    ReportAdEvent(engine_, "secondary_displayed", placement);
    interstitialShowSucceeded.Fire(placement);
  });
  screen_.Open("Interstitial ad (" + placement + ")", config_.secondary.showSeconds, [this, placement] {
    Later([this, placement] {
      ReportAdEvent(engine_, "secondary_hidden", placement);
      interstitialClosed.Fire(placement);
    });
  });
}

}  // namespace platform
