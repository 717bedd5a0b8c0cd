/*
 * Simulates an ad-mediation service whose answers travel through the shared callback queue.
 * Interstitial and rewarded units use the same Load and Show code, which picks its unit map and
 * events by kind. A request changes the unit's state at once and queues a closure; when delivered,
 * the closure updates any remaining state, reports the event and then fires the handlers. The
 * working order is key, initialisation, load, loaded answer, show. Banners skip the queue and are
 * tracked in two sets.
 */
#include "platform/ads/primary_mediation.h"

#include <utility>

#include "platform/ads/ad_screen.h"
#include "platform/ads/callback_queue.h"
#include "platform/ads/services_config.h"
#include "platform/core/log.h"

namespace platform {

void PrimaryMediation::Later(std::function<void()> fn) { queue_.Push(std::move(fn)); }

void PrimaryMediation::InitializeSdk() {
  if (initStarted_) {
    Log(engine_, "ads: mediation initialisation already started");
    return;
  }
  if (sdkKey_.empty()) {
    Log(engine_, "ads: no mediation SDK key set; the service stays off");
    return;
  }
  // Set at once, while initialized_ waits for the answer. Loads are therefore accepted in between,
  // and since the queue keeps order their answers come after the initialised one.
  initStarted_ = true;
  ReportAdEvent(engine_, "init");
  Later([this] {
    initialized_ = true;
    ReportAdEvent(engine_, "initialized");
    sdkInitialized.Fire();
  });
}

// The reward entry is null for interstitials, and Show tests it before firing.
PrimaryMediation::Events PrimaryMediation::EventsOf(Kind kind) {
  if (kind == Kind::Interstitial)
    return {&interstitialLoaded,        &interstitialLoadFailed, &interstitialDisplayed,
            &interstitialDisplayFailed, &interstitialHidden,     nullptr};
  return {&rewardedLoaded,        &rewardedLoadFailed, &rewardedDisplayed,
          &rewardedDisplayFailed, &rewardedHidden,     &rewardedReceivedReward};
}

void PrimaryMediation::Load(Kind kind, const std::string& unit) {
  if (!initStarted_) {
    Log(engine_, "ads: load of " + unit + " before the mediation service started; ignored");
    return;
  }
  if (unit.empty()) {
    Log(engine_, "ads: load without an ad unit id; ignored");
    return;
  }
  Unit& u = Units(kind)[unit];
  if (u.loading || u.ready) return;
  // The outcome is chosen at request time by the count of earlier accepted loads: the first asks
  // for outcome 0, the second for 1. Ignored requests do not advance it.
  bool fills = config_.Behaviour(unit).LoadOutcome(static_cast<size_t>(u.loads));
  ++u.loads;
  u.loading = true;
  ReportAdEvent(engine_, "load", unit);
  // The unit name is captured by value because the closure outlives this call. Both flags are
  // settled before the event fires, so a loaded handler can show the ad and a load-failed handler
  // can load again straight away.
  Later([this, kind, unit, fills] {
    Unit& v = Units(kind)[unit];
    v.loading = false;
    v.ready = fills;
    Events ev = EventsOf(kind);
    ReportAdEvent(engine_, fills ? "loaded" : "load_failed", unit);
    (fills ? ev.loaded : ev.loadFailed)->Fire(unit);
  });
}

void PrimaryMediation::Show(Kind kind, const std::string& unit) {
  auto& units = Units(kind);
  auto it = units.find(unit);
  if (it == units.end() || !it->second.ready) {
    Log(engine_, "ads: " + (unit.empty() ? std::string("an empty ad unit") : unit) +
                     " has no ad loaded; show ignored");
    return;
  }
  // From here a new load of the same unit is accepted, even while this ad is still on screen.
  it->second.ready = false;
  ReportAdEvent(engine_, "show", unit);
  const AdUnitBehaviour& b = config_.Behaviour(unit);
  auto fail = [this, kind, unit] {
    Later([this, kind, unit] {
      ReportAdEvent(engine_, "display_failed", unit);
      EventsOf(kind).displayFailed->Fire(unit);
    });
  };
  // The screen is tested before the displayed answer is queued, because the result of Open further
  // down is not looked at.
  if (b.showFails || !screen_.available()) {
    if (!b.showFails) Log(engine_, "ads: another ad is on screen; show of " + unit + " failed");
    fail();
    return;
  }
  // The displayed answer is queued before the surface goes up, so it is
  // delivered first even when the surface closes at once.
  Later([this, kind, unit] {
    ReportAdEvent(engine_, "displayed", unit);
    EventsOf(kind).displayed->Fire(unit);
  });
  std::string label = (kind == Kind::Interstitial ? "Interstitial ad " : "Rewarded video ") + unit;
  // Closing only queues the final answers. When the surface closes inside Open, the queue holds
  // displayed and then this closure, which gives a rewarded unit its reward before hidden.
  screen_.Open(std::move(label), b.showSeconds, [this, kind, unit] {
    Later([this, kind, unit] {
      Events ev = EventsOf(kind);
      if (ev.reward) {
        ReportAdEvent(engine_, "reward", unit);
        ev.reward->Fire(unit);
      }
      ReportAdEvent(engine_, "hidden", unit);
      ev.hidden->Fire(unit);
    });
  });
}

void PrimaryMediation::LoadInterstitial(const std::string& unit) { Load(Kind::Interstitial, unit); }
void PrimaryMediation::ShowInterstitial(const std::string& unit) { Show(Kind::Interstitial, unit); }
void PrimaryMediation::LoadRewardedAd(const std::string& unit) { Load(Kind::Rewarded, unit); }
void PrimaryMediation::ShowRewardedAd(const std::string& unit) { Show(Kind::Rewarded, unit); }

bool PrimaryMediation::IsInterstitialReady(std::string_view unit) const {
  auto it = interstitials_.find(unit);
  return it != interstitials_.end() && it->second.ready;
}

bool PrimaryMediation::IsRewardedAdReady(std::string_view unit) const {
  auto it = rewarded_.find(unit);
  return it != rewarded_.end() && it->second.ready;
}

// A unit id used for both kinds counts in both maps: 2 interstitial loads and 1 rewarded load give
// 3.
int PrimaryMediation::loadCount(std::string_view unit) const {
  int n = 0;
  if (auto it = interstitials_.find(unit); it != interstitials_.end()) n += it->second.loads;
  if (auto it = rewarded_.find(unit); it != rewarded_.end()) n += it->second.loads;
  return n;
}

void PrimaryMediation::CreateBanner(const std::string& unit) {
  if (!initStarted_ || unit.empty()) {
    Log(engine_, "ads: banner cannot be created before the mediation service started");
    return;
  }
  createdBanners_.insert(unit);
}

void PrimaryMediation::ShowBanner(const std::string& unit) {
  if (!createdBanners_.count(unit)) {
    Log(engine_, "ads: banner " + unit + " was never created; show ignored");
    return;
  }
  // The insert succeeds only for a banner not yet visible, so repeated shows leave one report;
  // hiding works the same way through erase.
  if (visibleBanners_.insert(unit).second) ReportAdEvent(engine_, "banner_shown", unit);
}

void PrimaryMediation::HideBanner(const std::string& unit) {
  if (!createdBanners_.count(unit)) {
    Log(engine_, "ads: banner " + unit + " was never created; hide ignored");
    return;
  }
  if (visibleBanners_.erase(unit)) ReportAdEvent(engine_, "banner_hidden", unit);
}

void PrimaryMediation::ShowMediationDebugger() {
  // Reported before the screen is tried, so the line appears even when the debugger cannot open.
  // It needs no initialisation.
  ReportAdEvent(engine_, "mediation_debugger");
  if (!screen_.Open("Mediation debugger", 0, nullptr))
    Log(engine_, "ads: another ad is on screen; debugger not shown");
}

}  // namespace platform
