// The character controller: walking along and into walls, steps, ledges,
// falling speed, grounding and capsule changes while playing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace {

using creak::testing::PhysicsTest;
using platform::CharacterController;
using platform::Vec3;

using creak::testing::Walker;

// Controller feet rest up to a few centimetres above what they stand on
// (the gap the capsule keeps, plus sweep precision).
constexpr float kFeetTolerance = 0.05f;

class ControllerTest : public PhysicsTest {};

// A player made in a fresh engine, for table cases.
CharacterController& MakePlayer(creak::testing::TestEngine& te, Vec3 feet) {
  platform::GameObject& o = te->CreateObject("Player");
  o.transform().SetPosition(feet + Vec3{0, 1.01f, 0});
  auto* cc = o.AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->stepOffset = 0.3f;
  o.AddComponent<Walker>();
  return *cc;
}
float FeetOf(const CharacterController& cc) { return cc.worldCenter().y - cc.capsuleHeight() / 2; }

TEST_F(ControllerTest, StandsOnTheFloorAndWalksAtItsSpeed) {
  Floor();
  CharacterController& cc = Player({0, 0, 0});
  Walk(cc, {}, 5);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(Feet(cc), 0, kFeetTolerance);
  Walk(cc, {0, 0, 3}, 60);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.velocity().z, 3, 0.01f);
  EXPECT_NEAR(cc.velocity().y, 0, 0.05f);
  EXPECT_NEAR(cc.transform().position().z, 3, 0.06f);
  EXPECT_NEAR(Feet(cc), 0, kFeetTolerance);
}

TEST_F(ControllerTest, StopsAtAWallItWalksIntoAndSlidesAlongOneAtAnAngle) {
  Floor();
  Box("Wall", {0, 1.5f, 3}, {20, 3, 0.2f});  // face at z = 2.9
  CharacterController& cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 4}, 90);
  EXPECT_NEAR(cc.transform().position().z, 2.9f - cc.radius, 0.03f);
  EXPECT_NEAR(cc.velocity().Length(), 0, 0.05f) << "velocity is what it really moved";
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_TRUE(cc.collisionFlags() & platform::kCollisionSides);

  // Pushing diagonally into the wall keeps the sideways part of the walk.
  const float x0 = cc.transform().position().x;
  Walk(cc, Vec3{3, 0, 3}, 60);
  EXPECT_NEAR(cc.transform().position().x - x0, 3, 0.1f);
  EXPECT_NEAR(cc.velocity().x, 3, 0.05f);
  EXPECT_NEAR(cc.velocity().z, 0, 0.05f);
  EXPECT_LE(cc.transform().position().z, 2.9f - cc.radius + 1e-3f);
}

TEST_F(ControllerTest, SlidesIntoACornerWithoutPassingEitherWall) {
  Floor();
  Box("WallA", {0, 1.5f, 3}, {20, 3, 0.2f});
  Box("WallB", {2, 1.5f, 0}, {0.2f, 3, 20});
  CharacterController& cc = Player({0, 0, 0});
  Walk(cc, {3, 0, 3}, 120);
  Vec3 p = cc.transform().position();
  EXPECT_NEAR(p.x, 1.9f - cc.radius, 0.03f);
  EXPECT_NEAR(p.z, 2.9f - cc.radius, 0.03f);
}

TEST_F(ControllerTest, WalksUpLedgesUpToItsStepOffset) {
  struct Case {
    float ledge;
    bool climbs;
  };
  for (Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.35f, false}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.ledge);
    creak::testing::TestEngine te;
    creak::testing::AddBox(te.engine(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    creak::testing::AddBox(te.engine(), "Ledge", {0, c.ledge / 2, 4}, {4, c.ledge, 4});  // front at z = 2
    CharacterController& cc = MakePlayer(te, {0, 0, 0});
    cc.GetComponent<Walker>()->speed = {0, 0, 2};
    te.Step(90);
    if (c.climbs) {
      EXPECT_GT(cc.transform().position().z, 2.5f);
      EXPECT_NEAR(FeetOf(cc), c.ledge, kFeetTolerance);
      EXPECT_TRUE(cc.isGrounded());
    } else {
      EXPECT_NEAR(cc.transform().position().z, 2 - cc.radius, 0.05f);
      EXPECT_NEAR(FeetOf(cc), 0, kFeetTolerance);
    }
  }
}

// A ramp rising towards +z from z = 1, its top surface meeting the floor.
TEST_F(ControllerTest, WalksUpSlopesUpToItsSlopeLimit) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (Case c : {Case{20, true}, Case{35, true}, Case{60, false}}) {
    SCOPED_TRACE(c.degrees);
    creak::testing::TestEngine te;
    creak::testing::AddBox(te.engine(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    const float a = c.degrees * platform::kDegToRad;
    platform::GameObject& ramp = creak::testing::AddBox(
        te.engine(), "Ramp",
        {0, -0.1f * std::cos(a) + 3 * std::sin(a), 1 + 0.1f * std::sin(a) + 3 * std::cos(a)}, {4, 0.2f, 6});
    ramp.transform().SetEulerAngles({-c.degrees, 0, 0});
    CharacterController& cc = MakePlayer(te, {0, 0, 0});
    cc.slopeLimit = 45;
    cc.GetComponent<Walker>()->speed = {0, 0, 2};
    te.Step(90);
    const float z = cc.transform().position().z;
    if (c.climbs) {
      EXPECT_GT(z, 2.0f);
      EXPECT_TRUE(cc.isGrounded());
      // On the ramp: the capsule's lowest point rests on the slope below its axis.
      EXPECT_GT(FeetOf(cc), (z - 1) * std::tan(a) - 0.1f);
    } else {
      EXPECT_LT(z, 1.2f);
      EXPECT_LT(FeetOf(cc), 0.35f);
    }
  }
}

TEST_F(ControllerTest, FallsOffALedgeGatheringSpeedAndLands) {
  struct Case {
    float drop;
    bool fastFall;  // vertical velocity at or below -7 before landing
  };
  for (Case c : {Case{3.0f, true}, Case{0.3f, false}}) {
    SCOPED_TRACE(c.drop);
    creak::testing::TestEngine te;
    creak::testing::AddBox(te.engine(), "Low", {0, -0.5f, 6}, {20, 1, 8});            // z in 2..10
    creak::testing::AddBox(te.engine(), "High", {0, c.drop - 0.5f, -2}, {20, 1, 8});  // z in -6..2
    CharacterController& cc = MakePlayer(te, {0, c.drop, 0});
    te.Step(3);
    ASSERT_TRUE(cc.isGrounded());
    cc.GetComponent<Walker>()->speed = {0, 0, 2};
    float slowest = 0;
    bool wasAirborne = false, landed = false;
    for (int i = 0; i < 180 && !landed; ++i) {
      te.Step();
      if (!cc.isGrounded()) {
        wasAirborne = true;
        slowest = std::min(slowest, cc.velocity().y);
      } else if (wasAirborne) {
        landed = true;
      }
    }
    ASSERT_TRUE(landed);
    EXPECT_NEAR(FeetOf(cc), 0, kFeetTolerance);
    if (c.fastFall)
      EXPECT_LE(slowest, -7.0f);
    else
      EXPECT_GT(slowest, -7.0f);
    // Landing ends the fall: the next frame is grounded and level.
    te.Step();
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.velocity().y, 0, 0.2f);
  }
}

TEST_F(ControllerTest, ShrinksAndGrowsWithFeetKeptOnTheFloor) {
  Floor();
  Box("Shelf", {0, 1.7f, 5}, {4, 0.2f, 4});  // underside at 1.6, z in 3..7
  CharacterController& cc = Player({0, 0, 0}, 2.0f, 0.4f);
  Walk(cc, {}, 3);
  // Crouch the way the player does: lower height, centre moved down.
  const float normal = 2.0f;
  for (int i = 0; i < 60; ++i) {
    cc.height = platform::Lerp(cc.height, 1.2f, 10.0f / 60.0f);
    cc.center = Vec3{0, -(normal - cc.height) * 0.5f, 0};
    Step();
  }
  EXPECT_NEAR(Feet(cc), 0, kFeetTolerance);
  EXPECT_NEAR(cc.worldCenter().y + cc.capsuleHeight() / 2, 1.2f, 0.05f);
  // Crouched, it walks in under the shelf.
  Walk(cc, {0, 0, 2}, 150);
  EXPECT_GT(cc.transform().position().z, 4.5f);
  // Rays see the capsule at its present size.
  platform::RaycastHit hit;
  Vec3 at = cc.transform().position();
  EXPECT_FALSE(platform::Physics::Raycast(engine(), {at.x - 2, 1.4f, at.z}, {1, 0, 0}, 4, hit));
  EXPECT_TRUE(platform::Physics::Raycast(engine(), {at.x - 2, 1.0f, at.z}, {1, 0, 0}, 4, hit));
  EXPECT_EQ(hit.collider, &cc);
}

TEST_F(ControllerTest, DoesNotMoveWhileTimeIsFrozenAndIgnoresItsOwnChildren) {
  Floor();
  CharacterController& cc = Player({0, 0, 0});
  Walk(cc, {}, 3);
  // A held item in front of the player, parented under it.
  platform::GameObject& item = Box("HeldItem", {0, 1, 0.6f}, {0.3f, 0.3f, 0.3f});
  item.transform().SetParent(&cc.transform());
  Walk(cc, {0, 0, 2}, 30);
  EXPECT_NEAR(cc.transform().position().z, 1, 0.05f);
  engine().time().timeScale = 0;
  const Vec3 before = cc.transform().position();
  Walk(cc, {0, 0, 2}, 10);
  EXPECT_EQ(cc.transform().position(), before);
}

TEST_F(ControllerTest, IsPushedOutOfABoxThatAppearsAroundIt) {
  Floor();
  CharacterController& cc = Player({0, 0, 0});
  Walk(cc, {}, 3);
  Box("Crate", {0.6f, 0.5f, 0}, {1, 1, 1});  // overlaps the capsule's side
  Walk(cc, {}, 3);
  EXPECT_LE(cc.transform().position().x, 0.1f - cc.radius + 0.02f);
}

}  // namespace
