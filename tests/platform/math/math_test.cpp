// Rotation conventions: left-handed, Euler applied Z, X, Y, angles in [0, 360).

#include <gtest/gtest.h>

#include "platform/math/quat.h"

namespace {

using platform::Quat;
using platform::Vec3;

// Pins the rotation conventions by turning known axes and comparing the results within a small
// tolerance. Euler angles are checked in both directions, and the remaining checks cover looking
// along a direction and turning by a limited angle. Where several angle triples can describe one
// rotation, the tests compare the rotations themselves.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST(MathTest, EulerAnglesTurnTheAxesAsTheGameExpects) {
  struct Case {
    const char* what;
    Vec3 euler, input, expected;
  };
  // The last two rows fix the order. With yaw before roll, right would end at (0, 0, -1) and not
  // at up; with yaw before pitch, it would end at up.
  const Case cases[] = {
      {"yaw 90 turns forward to the right", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {"pitch +30 tips forward down", {30, 0, 0}, {0, 0, 1}, {0, -0.5f, 0.8660254f}},
      {"roll 90 turns right to up", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {"roll is applied before yaw", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
      {"pitch is applied before yaw", {90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const auto& c : cases) ExpectNear(Quat::Euler(c.euler) * c.input, c.expected, c.what);
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 180, 5}, Vec3{0, 270, 0}, Vec3{45, 359, 90}}) {
    Vec3 back = Quat::Euler(e).EulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    EXPECT_LT(platform::Angle(Quat::Euler(back), Quat::Euler(e)), 1e-2f);
  }
  Vec3 neg = Quat::Euler(Vec3{-10, -90, 0}).EulerAngles();
  ExpectNear(neg, {350, 270, 0}, "negative angles wrap");
}

TEST(MathTest, LookRotationAndRotateTowards) {
  Quat look = Quat::LookRotation({1, 0, 0});
  ExpectNear(look * Vec3{0, 0, 1}, {1, 0, 0}, "looks along the direction");
  ExpectNear(look * Vec3{0, 1, 0}, {0, 1, 0}, "keeps up");
  // The direction and up lie on one line, so their cross product is zero and cannot supply the
  // sideways axis.
  Quat straightDown = Quat::LookRotation({0, -1, 0});
  ExpectNear(straightDown * Vec3{0, 0, 1}, {0, -1, 0}, "parallel to up still works");
  Quat half = Quat::RotateTowards(Quat::Identity(), look, 30);
  EXPECT_NEAR(platform::Angle(Quat::Identity(), half), 30, 1e-3);
  // The two rotations are 90 degrees apart, so a step of 200 stops at the target and returns it
  // exactly.
  EXPECT_EQ(Quat::RotateTowards(Quat::Identity(), look, 200), look);
  EXPECT_NEAR(platform::Angle(Vec3{0, 0, 1}, Vec3{1, 0, 0}), 90, 1e-4);
}

}  // namespace
