#pragma once
// Shared fixture code: an engine stepped at a fixed rate, scenes from JSON
// text, and a recorder of engine reports (logs, sounds, scene switches).

#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/reports.h"
#include "platform/core/value.h"
#include "scenarios/engine/scenario_types.h"

namespace creak::testing {

/// An Engine with every type registered (RegisterAllTypes). With
/// `withPlatform` the platform subsystems (physics, navigation, animation,
/// audio, UI, ...) are installed headless.
class TestEngine {
 public:
  explicit TestEngine(bool withPlatform = true);
  platform::Engine& engine() { return engine_; }
  platform::Engine* operator->() { return &engine_; }

  /// Loads a scene from JSON text; fails the test on refusal.
  void Load(const std::string& json);
  /// Steps `frames` frames of `dt` seconds.
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  /// Steps until `seconds` of unscaled time have passed.
  void Run(float seconds, float dt = 1.0f / 60.0f);
  platform::GameObject& Object(const std::string& id);

 private:
  platform::Engine engine_;
};

/// The dump lines of a headless run's output, by path, in order.
std::map<std::string, std::vector<platform::Value>> Dumps(const std::string& runnerOutput);

/// Collects every report emitted while it lives.
class ReportRecorder {
 public:
  ReportRecorder();
  ~ReportRecorder();
  const std::vector<platform::Value>& all() const { return reports_; }
  /// Values of reports that carry `key` ("log", "sound", "scene", ...).
  std::vector<platform::Value> Of(const std::string& key) const;
  bool HasLog(const std::string& text) const;
  void Clear() { reports_.clear(); }

 private:
  int id_;
  std::vector<platform::Value> reports_;
};

}  // namespace creak::testing
