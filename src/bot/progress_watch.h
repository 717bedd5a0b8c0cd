#pragma once
// Whether a bot run still gets anywhere. Progress is a goal reached, or the
// path to the current goal 0.5 m shorter than its shortest since the last
// progress; time spent hidden does not count. 60 s of game time without
// progress is a stuck run. A new life (after a catch) starts the count
// again from where the player stands then.

namespace creak::bot {

class ProgressWatch {
 public:
  static constexpr double kStuckSeconds = 60;  // game seconds without progress
  static constexpr float kShorterBy = 0.5f;    // metres of path that count as progress

  /// A goal was reached, or a new one set: the count starts over.
  void GoalReached();
  /// A new life: the count starts over from `pathLength` (metres; below 0
  /// when unknown).
  void Restart(float pathLength);
  /// One frame of `dt` game seconds; `pathLength` is the path to the goal
  /// now (metres; below 0 when no path is known this frame). False once the
  /// run is stuck.
  bool Observe(double dt, bool hidden, float pathLength);

  /// Game seconds counted since the last progress.
  double idleSeconds() const { return idle_; }
  bool stuck() const { return idle_ >= kStuckSeconds; }

 private:
  double idle_ = 0;
  float best_ = -1;  // shortest path since the last progress; below 0: none yet
};

}  // namespace creak::bot
