/*
 * Wraps each engine frame: before it, the bot thinks and its input, clicks and reports are passed
 * on; around it, the enemy is kept out if asked. Without the autopilot option there is no bot, and
 * only the enemy step runs.
 */
#include "app/autopilot_driver.h"

#include <cstdio>

#include "app/runner.h"

namespace creak {

AutopilotDriver::AutopilotDriver(platform::Engine& engine, const RunOptions& options, LineSink line,
                                 std::ostream* record)
    : engine_(engine), noEnemy_(options.noEnemy), line_(std::move(line)), record_(record) {
  if (options.autopilot) {
    bot::AutopilotOptions o;
    o.loop = options.soak;
    bot_ = std::make_unique<bot::Autopilot>(engine, o);
  }
}

void AutopilotDriver::BeforeFrame(double t, float dt) {
  if (noEnemy_) enemyOut_.Apply(engine_);
  if (!bot_) return;
  bot_->Think(t, dt, hands_);
  for (const platform::InputEvent& e : hands_.TakeEvents()) engine_.input().Queue(e);
  for (const std::string& id : hands_.TakeClicks()) {
    ScriptEvent click;
    click.verb = ScriptEvent::Verb::Click;
    click.target = id;
    // The click is written before it is tried, so a refused one is recorded as well. At t = 1.5
    // the line starts with "1.500000 click".
    if (record_) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.6f ", t);
      *record_ << buf << "click " << id << "\n";
    }
    platform::Status s = engine_.app().suspended() ? platform::Status::Error("an ad covers the game")
                                                   : ExecuteScriptAction(engine_, click);
    // A failed click is reported as a line and the run goes on.
    if (!s.ok()) {
      platform::Value v = platform::Value::MakeObject();
      v.Set("error", "autopilot: click " + id + ": " + s.message());
      line_(v);
    }
  }
  for (const platform::Value& report : bot_->TakeReports()) line_(report);
}

void AutopilotDriver::AfterFrame() {
  if (noEnemy_) enemyOut_.Apply(engine_);
}

}  // namespace creak
