#pragma once
// Shared fixture for the ad manager and the ad services: test settings,
// an engine with a "Main" scene to go to, and the ad events reported.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_services.h"
#include "platform/core/engine.h"
#include "scenarios/engine/scene_files.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {

// Identifiers of the forms the services expect, easy to spot in a report.
inline const std::string kTestSdkKey = std::string("TESTSDKKEY_") + std::string(75, 'k');
inline const std::string kTestSecondAppKey = "5ec0dd4e9";
inline const std::string kTestPushAppId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
inline const std::string kUnitA = "aaaaaaaaaaaaaaa1";
inline const std::string kUnitB = "bbbbbbbbbbbbbbb2";
inline const std::string kUnitC = "ccccccccccccccc3";
inline const std::string kRewarded = "dddddddddddddd04";
inline const std::string kBanner = "eeeeeeeeeeeeee05";

/// Settings with every unit filling on every load.
inline platform::ServicesConfig TestServicesConfig() {
  platform::ServicesConfig c;
  c.sdkKey = kTestSdkKey;
  c.interstitialAdUnitA = kUnitA;
  c.interstitialAdUnitB = kUnitB;
  c.interstitialAdUnitC = kUnitC;
  c.rewardedAdUnitId = kRewarded;
  c.bannerAdUnitId = kBanner;
  c.secondSdkAppKey = kTestSecondAppKey;
  c.pushAppId = kTestPushAppId;
  c.storePageUrl = "https://example.com/store";
  return c;
}

/// Load outcomes from a word list: "loaded" / "failed".
inline std::vector<bool> Loads(std::initializer_list<const char*> words) {
  std::vector<bool> out;
  for (const char* w : words) out.push_back(std::string(w) == "loaded");
  return out;
}

struct AdEventLine {
  std::string event;
  std::string unit;
  double time = 0;  // scaled game time when it was reported
  bool operator==(const AdEventLine& o) const { return event == o.event && unit == o.unit; }
};

inline void PrintTo(const AdEventLine& e, std::ostream* os) { *os << e.event << "(" << e.unit << ")"; }

/// Records every {"ad": ...} report while it lives.
class AdEventRecorder {
 public:
  explicit AdEventRecorder(const platform::Engine& engine) {
    id_ = platform::Reports::Global().Subscribe([this, &engine](const platform::Value& v) {
      all_.push_back(v);
      const platform::Value* ad = v.Find("ad");
      if (!ad || !ad->IsString()) return;
      const platform::Value* unit = v.Find("unit");
      events_.push_back(
          {ad->AsString(), unit && unit->IsString() ? unit->AsString() : "", engine.time().time});
    });
  }
  ~AdEventRecorder() { platform::Reports::Global().Unsubscribe(id_); }
  AdEventRecorder(const AdEventRecorder&) = delete;
  AdEventRecorder& operator=(const AdEventRecorder&) = delete;

  const std::vector<AdEventLine>& events() const { return events_; }
  /// Every report of any kind (logs, scenes, ads).
  const std::vector<platform::Value>& all() const { return all_; }
  std::vector<AdEventLine> Named(const std::string& event) const {
    std::vector<AdEventLine> out;
    for (const auto& e : events_)
      if (e.event == event) out.push_back(e);
    return out;
  }
  int Count(const std::string& event, const std::string& unit = "") const {
    int n = 0;
    for (const auto& e : events_)
      if (e.event == event && (unit.empty() || e.unit == unit)) ++n;
    return n;
  }
  bool HasLog(const std::string& text) const {
    for (const auto& v : all_)
      if (const platform::Value* l = v.Find("log"); l && l->IsString() && l->AsString() == text) return true;
    return false;
  }
  void Clear() {
    events_.clear();
    all_.clear();
  }

 private:
  int id_ = 0;
  std::vector<AdEventLine> events_;
  std::vector<platform::Value> all_;
};

/// A headless engine with the platform installed, the given service
/// settings, and "Main" registered as a one-object scene.
class AdsTestEngine : public TestEngine {
 public:
  explicit AdsTestEngine(platform::ServicesConfig config = TestServicesConfig()) {
    services()->Configure(std::move(config));
    static const std::string mainPath =
        WriteSceneFile("Main", R"({ "scene": "Main", "objects": [ { "id": "menu", "name": "Menu" } ] })");
    engine().scenes().Register("Main", mainPath);
  }
  platform::AdServices* services() { return engine().Get<platform::AdServices>(); }
};

}  // namespace creak::testing
