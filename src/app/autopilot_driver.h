#pragma once
// The runner's side of --autopilot and --no-enemy, the same in a window and
// headless: before each frame the bot's input is queued and its clicks are
// made exactly as an input script's would be, so that --record writes a
// script that replays the run frame for frame (given the same --scene,
// --seed, --dt and --no-enemy).

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/enemy_out.h"
#include "app/options.h"
#include "bot/autopilot.h"
#include "platform/core/engine.h"

namespace creak {

class AutopilotDriver {
 public:
  /// Lines go to `line` (a report object, printed with the frame's time);
  /// a recorded click to `record` (may be null).
  using LineSink = std::function<void(const platform::Value&)>;
  AutopilotDriver(platform::Engine& engine, const RunOptions& options, LineSink line, std::ostream* record);

  /// Before the frame at run time `t`: keeps the enemy out, lets the bot
  /// decide, queues its input and makes its clicks (refused under an ad).
  void BeforeFrame(double t, float dt);
  /// After the frame: keeps the enemy out.
  void AfterFrame();
  /// The bot's run has ended (never while looping).
  bool finished() const { return bot_ && bot_->finished(); }
  const bot::Autopilot* bot() const { return bot_.get(); }

 private:
  platform::Engine& engine_;
  bool noEnemy_;
  EnemyOut enemyOut_;
  std::unique_ptr<bot::Autopilot> bot_;
  bot::BotInput hands_;
  LineSink line_;
  std::ostream* record_;
};

}  // namespace creak
