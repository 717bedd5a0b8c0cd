// When a bot run counts as stuck: 60 s of game time (hidden time aside)
// without a goal reached or the path 0.5 m shorter.

#include "bot/progress_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Frame {
  double seconds;  // how long this stretch lasts
  bool hidden;
  float pathFrom, pathTo;  // the path's length over the stretch (metres; -1 unknown)
};

TEST(ProgressWatchTest, StuckOnlyAfterAMinuteWithoutProgress) {
  struct Case {
    std::string what;
    std::vector<Frame> frames;
    bool stuck;
  };
  const Case cases[] = {
      {"walking closer all along", {{120, false, 100, 10}}, false},
      {"standing still a minute", {{60.1, false, 20, 20}}, true},
      {"standing still just under a minute", {{59.5, false, 20, 20}}, false},
      {"hidden for minutes, then a little waiting", {{300, true, 20, 20}, {30, false, 20, 20}}, false},
      {"hiding does not stop the count of the time outside",
       {{40, false, 20, 20}, {100, true, 20, 20}, {21, false, 20, 20}},
       true},
      {"creeping 0.1 m a few seconds: progress every 0.5 m", {{200, false, 30, 20}}, false},
      {"walking away and back to where it was", {{40, false, 20, 30}, {25, false, 30, 20}}, true},
      {"no path known the whole time", {{61, false, -1, -1}}, true},
  };
  for (const Case& c : cases) {
    creak::bot::ProgressWatch watch;
    const double dt = 0.5;
    for (const Frame& f : c.frames) {
      const int n = static_cast<int>(f.seconds / dt + 0.5);
      for (int i = 0; i < n; ++i) {
        const float u = n > 1 ? static_cast<float>(i) / (n - 1) : 1;
        const float len = f.pathFrom < 0 ? -1 : f.pathFrom + (f.pathTo - f.pathFrom) * u;
        watch.Observe(dt, f.hidden, len);
      }
    }
    EXPECT_EQ(watch.stuck(), c.stuck) << c.what << " (idle " << watch.idleSeconds() << " s)";
  }
}

TEST(ProgressWatchTest, AGoalReachedOrANewLifeStartsTheCountAgain) {
  creak::bot::ProgressWatch watch;
  for (int i = 0; i < 110; ++i) watch.Observe(0.5, false, 20);
  EXPECT_FALSE(watch.stuck());
  watch.GoalReached();
  for (int i = 0; i < 110; ++i) watch.Observe(0.5, false, 15);
  EXPECT_FALSE(watch.stuck());
  // After a catch the player stands far away: the new life's path counts from there.
  watch.Restart(40);
  for (int i = 0; i < 100; ++i) watch.Observe(0.5, false, 40 - 0.2f * i);
  EXPECT_FALSE(watch.stuck());
}

}  // namespace
