#pragma once
// Autopilot: a player bot that plays a level with a route (settings.route)
// from a new game to its way out, through the same controls a person uses.
//
// What it knows: the level file (where the route's keys, locks, doors,
// board and exit are, the hide places, the rooms in settings.rooms), what
// its camera shows and what it hears (bot/senses.h), and what the screen
// shows of its own state (what it holds, whether it hides, the panels).
// It never reads the enemy's fields and never draws from the game's random
// generator: the same frames give the same input.
//
// What it does: once per frame, before the frame runs, it sets the stick
// ("Vertical", "Horizontal") and look ("Mouse X", "Mouse Y") axes and
// presses "Interact", "Unhide", "Pause" or "Cancel" (an ad), and clicks UI
// buttons in the menus and panels. It walks paths planned on the
// navigation mesh, opens the closed doors in its way, turns to face what
// it must use, takes keys, unlocks locks and doors, solves the sliding
// board by search, and walks out. When the enemy sees it or comes close it
// runs to a hide place or a room away from the enemy, hides only where the
// enemy cannot see it go in, and goes on once nothing has been seen or
// heard of the enemy for a while.
//
// One run: from the main menu (a new game) or straight from a level scene;
// it ends when the level is won (escaped), lost (caught: no lives left) or
// stuck (60 s of game time without progress; see bot/progress_watch.h).
// Looping (a soak), it goes back to the menu after each end and plays
// again, continuing from a save now and then.

#include <memory>
#include <string>
#include <vector>

#include "bot/bot_input.h"
#include "platform/core/engine.h"
#include "platform/core/value.h"

namespace creak::bot {

struct AutopilotOptions {
  /// Keep playing: after a win or a loss, back to the menu and again.
  bool loop = false;
  /// Looping: every this many games, save after the first steps (three, or half
  /// a shorter route) and continue from it.
  int continueEvery = 3;
};

struct AutopilotTotals {
  int games = 0;      // levels started
  int escapes = 0;    // levels won
  int gameOvers = 0;  // levels lost
  int deaths = 0;     // lives lost
  int stuck = 0;      // runs that made no progress for 60 s
  int continues = 0;  // games continued from a save
};

class Autopilot {
 public:
  Autopilot(platform::Engine& engine, AutopilotOptions options);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  /// Decides the frame at game time `t` (seconds, the run's clock) of `dt`
  /// seconds: its input goes to `hands`.
  void Think(double t, float dt, BotInput& hands);
  /// A run (not looping) has ended: escaped, caught or stuck.
  bool finished() const;
  /// What happened since the last call, one object per line: "autopilot"
  /// is "start" (a level begins), "step" (a route step done), "life" (a
  /// life lost), "escaped", "caught" or "stuck" (with "goal" and
  /// "position"), each with the level's game time and the lives left.
  std::vector<platform::Value> TakeReports();
  const AutopilotTotals& totals() const { return totals_; }

 private:
  struct State;
  std::unique_ptr<State> s_;
  AutopilotTotals totals_;
};

}  // namespace creak::bot
