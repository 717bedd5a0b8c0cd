#pragma once
// Shared by the menu tests: an engine whose ad manager has started and
// loaded its interstitials, small named scenes written to files, and the
// scene switches and logs reported.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manger.h"
#include "scenarios/engine/ads_fixture.h"
#include "scenarios/engine/scene_files.h"

namespace creak::testing {

constexpr float kMenuDt = 1.0f / 60.0f;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(); }

  /// A fresh engine with the ad manager started (its interstitials ready)
  /// and the fixture scenes "LoadScene", "Level" and "MainMenu" registered.
  void Make(platform::ServicesConfig config = TestServicesConfig()) {
    events_.reset();
    engine_ = std::make_unique<AdsTestEngine>(std::move(config));
    events_ = std::make_unique<AdEventRecorder>(engine());
    engine().CreateObject("AdsManger").AddComponent<AdsManger>();
    engine_->Run(1.0f, kMenuDt);
    engine_->Step(4, kMenuDt);
    Scene("LoadScene", R"({"scene": "LoadScene", "objects": [{"id": "loading"}]})");
    Scene("Level", R"({"scene": "Level", "objects": [{"id": "level"}]})");
    Scene("MainMenu", R"({"scene": "MainMenu", "objects": [{"id": "menu_fixture"}]})");
    events_->Clear();
  }
  /// Registers `name` as a scene with the text `json`.
  void Scene(const std::string& name, const std::string& json) {
    engine().scenes().Register(name, WriteSceneFile(name, json));
  }
  platform::Engine& engine() { return engine_->engine(); }
  /// The scenes switched to since the last Clear, in order.
  std::vector<std::string> Switches() const {
    std::vector<std::string> out;
    for (const auto& v : events_->all())
      if (const platform::Value* s = v.Find("scene"); s && s->IsString()) out.push_back(s->AsString());
    return out;
  }
  std::vector<std::string> Logs() const {
    std::vector<std::string> out;
    for (const auto& v : events_->all())
      if (const platform::Value* l = v.Find("log"); l && l->IsString()) out.push_back(l->AsString());
    return out;
  }

  std::unique_ptr<AdsTestEngine> engine_;
  std::unique_ptr<AdEventRecorder> events_;
};

}  // namespace creak::testing
