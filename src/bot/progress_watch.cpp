/*
 * Keeps an idle clock and the path length that progress is measured from.
 */
#include "bot/progress_watch.h"

namespace creak::bot {

void ProgressWatch::GoalReached() {
  idle_ = 0;
  best_ = -1;
}

void ProgressWatch::Restart(float pathLength) {
  idle_ = 0;
  best_ = pathLength;
}

bool ProgressWatch::Observe(double dt, bool hidden, float pathLength) {
  if (pathLength >= 0) {
    if (best_ < 0) {
      best_ = pathLength;
    } else if (pathLength <= best_ - kShorterBy) {
      // Smaller gains leave best_ alone, so they add up: from 10 m, 9.7 changes nothing and 9.5
      // counts.
      best_ = pathLength;
      idle_ = 0;
      return true;
    }
  }
  if (!hidden) idle_ += dt;
  return !stuck();
}

}  // namespace creak::bot
