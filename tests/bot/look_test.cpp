// The look axes that turn the view onto a point.

#include <gtest/gtest.h>

#include <string>

#include "bot/navigator.h"

namespace {

using platform::Vec3;

TEST(LookTowardsTest, TurnsTheShortWayAtMostTheFastestAxis) {
  // 100 degrees a second per unit (sensitivity 50), 60 frames a second.
  const float rate = 100, dt = 1.0f / 60;
  struct Case {
    std::string what;
    // Not always of unit length: only where they point counts.
    Vec3 forward, direction;
    float mouseX, mouseY;  // expected
  };
  // One unit of an axis turns 100/60 = 1.67 degrees a frame, so 1 degree takes 0.6 and half a
  // degree up takes 0.3. Anything past 2.5 degrees is cut to 1.5. Across +-180 the yaw goes from
  // about -174 to 174: the short way is 11 degrees left, not 349 right.
  const Case cases[] = {
      {"on target", {0, 0, 1}, {0, 0, 5}, 0, 0},
      {"a degree to the right, in one frame", {0, 0, 1}, {0.0174524f, 0, 0.9998477f}, 0.6f, 0},
      {"far right: the fastest turn", {0, 0, 1}, {1, 0, 0}, 1.5f, 0},
      {"behind, a little left: turns left", {0, 0, 1}, {-0.1f, 0, -1}, -1.5f, 0},
      {"across +-180 the short way", {-0.1f, 0, -1}, {0.1f, 0, -1}, -1.5f, 0},
      {"down at a key", {0, 0, 1}, {0, -1, 1}, 0, -1.5f},
      {"a little up", {0, 0, 1}, {0, 0.0087265f, 1}, 0, 0.3f},
  };
  for (const Case& c : cases) {
    creak::bot::Look look = creak::bot::LookTowards(c.forward, c.direction, rate, dt, 1.5f);
    EXPECT_NEAR(look.mouseX, c.mouseX, 0.01f) << c.what;
    EXPECT_NEAR(look.mouseY, c.mouseY, 0.01f) << c.what;
  }
}

}  // namespace
