/*
 * Drives an engine from tests and turns its output into values a test can compare. Scenes go in as
 * JSON text and time moves only through explicit steps. Results come back as objects found by id,
 * parsed dump lines or recorded reports.
 */
#include "scenarios/engine/test_engine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "scenarios/engine/headless_engine.h"

namespace creak::testing {

TestEngine::TestEngine(bool withPlatform) { MakeHeadless(engine_, withPlatform); }

void TestEngine::Load(const std::string& json) {
  platform::Status s = engine_.scenes().LoadFromText(json, "test scene");
  // ASSERT_TRUE returns from Load alone, so the calling test carries on unless it checks for the
  // failure.
  ASSERT_TRUE(s.ok()) << s.message();
}

void TestEngine::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_.Step(dt);
}

void TestEngine::Run(float seconds, float dt) {
  // Rounds to the nearest frame: 1 s at 1/60 gives 60 even when the division lands just under it.
  int frames = static_cast<int>(seconds / dt + 0.5f);
  Step(frames, dt);
}

platform::GameObject& TestEngine::Object(const std::string& id) {
  platform::GameObject* o = engine_.FindById(id);
  if (!o) throw std::runtime_error("no object " + id);
  return *o;
}

std::map<std::string, std::vector<platform::Value>> Dumps(const std::string& runnerOutput) {
  std::map<std::string, std::vector<platform::Value>> dumps;
  std::istringstream lines(runnerOutput);
  for (std::string line; std::getline(lines, line);) {
    platform::Value v;
    // Runner output may mix in plain text; lines that do not parse are skipped.
    if (!platform::Value::ParseJson(line, v).ok()) continue;
    if (const platform::Value* path = v.Find("path")) dumps[path->AsString()].push_back(*v.Find("value"));
  }
  return dumps;
}

ReportRecorder::ReportRecorder() {
  // The callback holds `this`, so the recorder must stay where it was built until its destructor
  // unsubscribes.
  id_ = platform::Reports::Global().Subscribe([this](const platform::Value& v) { reports_.push_back(v); });
}

ReportRecorder::~ReportRecorder() { platform::Reports::Global().Unsubscribe(id_); }

std::vector<platform::Value> ReportRecorder::Of(const std::string& key) const {
  std::vector<platform::Value> out;
  for (const auto& r : reports_)
    if (const platform::Value* v = r.Find(key)) out.push_back(*v);
  return out;
}

bool ReportRecorder::HasLog(const std::string& text) const {
  for (const auto& v : Of("log"))
    if (v.IsString() && v.AsString() == text) return true;
  return false;
}

}  // namespace creak::testing
