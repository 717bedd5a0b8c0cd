#pragma once
// Settings of the ad and push services: the identifiers the game passes to
// them, the store page address, and how the simulated services behave.
//
// File (assets/config/services.json, or the file given by --services):
//   {
//     "sdkKey": "<86 letters, digits, '-' or '_'>",       primary mediation key
//     "interstitialAdUnitA": "<16 hex digits>",           also B and C
//     "rewardedAdUnitId": "<16 hex>", "bannerAdUnitId": "<16 hex>",
//     "secondSdkAppKey": "<9 hex digits>",                secondary mediation key
//     "pushAppId": "<8-4-4-4-12 hex GUID>",
//     "storePageUrl": "https://...",
//     "simulation": {                                     optional, per unit
//       "interstitialAdUnitA": { "loads": ["failed", "loaded"], "showFails": false,
//                                "showSeconds": 0 },
//       ... likewise "interstitialAdUnitB", "interstitialAdUnitC", "rewardedAdUnitId",
//       "secondary": { "loads": ["loaded"], "failingPlacements": ["DefaultInterstitial"],
//                      "showSeconds": 0 }
//     }
//   }
// Every key is optional; unknown keys are refused. Identifiers of another
// form are accepted with a warning that names the setting, never its value:
// keys and ids are secrets and never reach a log or a report.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"

namespace platform {

class Value;

/// How one simulated ad unit answers.
struct AdUnitBehaviour {
  /// Outcome of each load request in turn (true = an ad arrives); the last
  /// entry repeats for every later load. Default: every load succeeds.
  std::vector<bool> loads{true};
  /// Every show of a loaded ad fails (the ad is used up all the same).
  bool showFails = false;
  /// Seconds a shown ad stays up before it closes by itself; 0 = until the
  /// player closes it (headless runs: at once). [Limits: >= 0]
  float showSeconds = 0;
  /// Secondary service only: placements whose show fails (capped); the
  /// loaded ad stays ready for another placement.
  std::vector<std::string> failingPlacements;

  /// Outcome of the load with index `n` (0-based).
  bool LoadOutcome(size_t n) const {
    return loads.empty() ? true : loads[n < loads.size() ? n : loads.size() - 1];
  }
};

struct ServicesConfig {
  std::string sdkKey;
  std::string interstitialAdUnitA, interstitialAdUnitB, interstitialAdUnitC;
  std::string rewardedAdUnitId, bannerAdUnitId;
  std::string secondSdkAppKey;
  std::string pushAppId;
  std::string storePageUrl;

  /// Primary units by unit id; units not listed behave as AdUnitBehaviour{}.
  std::map<std::string, AdUnitBehaviour, std::less<>> units;
  AdUnitBehaviour secondary;

  const AdUnitBehaviour& Behaviour(std::string_view unitId) const;
};

/// Reads settings from a parsed file. On error `out` is left unchanged and
/// the status names the setting. Form warnings (see above) are appended to
/// `warnings`.
Status ParseServicesConfig(const Value& root, ServicesConfig& out,
                           std::vector<std::string>* warnings = nullptr);
/// Reads settings from JSON text; `label` names the source in messages.
Status ParseServicesConfigText(std::string_view text, const std::string& label, ServicesConfig& out,
                               std::vector<std::string>* warnings = nullptr);

}  // namespace platform
