// Ray and sphere casts: nearest hit, layer masks, the trigger rule, the
// rigid-body owner, origins inside colliders, length limits.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace {

using creak::testing::PhysicsTest;
using platform::LayerMask;
using platform::Physics;
using platform::RaycastHit;
using platform::Vec3;

// Rays run along +z at height 1 in lanes spread along x, one lane per setup.
class RaycastTable : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor();
    Box("Near", {0, 1, 5}, {2, 2, 1}, 8);
    Box("Far", {0, 1, 8}, {2, 2, 1});
    Box("Trigger", {10, 1, 3}, {2, 2, 1}).GetComponent<platform::Collider>()->isTrigger = true;
    Box("BehindTrigger", {10, 1, 6}, {2, 2, 1});
    Box("IgnoreRay", {20, 1, 3}, {2, 2, 1}, platform::kIgnoreRaycastLayer);
    Box("BehindIgnore", {20, 1, 6}, {2, 2, 1});
    platform::GameObject& crate = engine().CreateObject("Crate");
    crate.transform().SetPosition({30, 1, 4});
    crate.AddComponent<platform::Rigidbody>()->isKinematic = true;
    platform::GameObject& lid = Box("CrateLid", {30, 1, 4}, {2, 2, 1});
    lid.transform().SetParent(&crate.transform());
    Box("Turned", {40, 1, 4}, {1, 2, 1}).transform().SetEulerAngles({0, 45, 0});
    Player({50, 0, 4});
    Box("Thin", {60, 1, 5}, {2, 2, 1});
    Physics::SyncTransforms(engine());
  }
};

struct RayCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  LayerMask mask;
  bool hitTriggers;
  const char* object;    // expected hit object, null for no hit
  const char* collider;  // object of the expected collider (when it differs)
  float distance;
};

TEST_F(RaycastTable, FindsTheExpectedNearestHit) {
  const LayerMask def = LayerMask::Default();
  const float inf = Physics::kInfinity;
  const RayCase cases[] = {
      {"nearest of two", {0, 1, 0}, {0, 0, 1}, inf, def, true, "Near", nullptr, 4.5f},
      {"mask skips the nearer layer",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       LayerMask::Of(0),
       true,
       "Far",
       nullptr,
       7.5f},
      {"empty mask", {0, 1, 0}, {0, 0, 1}, inf, LayerMask::None(), true, nullptr, nullptr, 0},
      {"trigger hit by default", {10, 1, 0}, {0, 0, 1}, inf, def, true, "Trigger", nullptr, 2.5f},
      {"trigger skipped by the global rule",
       {10, 1, 0},
       {0, 0, 1},
       inf,
       def,
       false,
       "BehindTrigger",
       nullptr,
       5.5f},
      {"ignore-ray layer outside the default mask",
       {20, 1, 0},
       {0, 0, 1},
       inf,
       def,
       true,
       "BehindIgnore",
       nullptr,
       5.5f},
      {"ignore-ray layer hit when asked for",
       {20, 1, 0},
       {0, 0, 1},
       inf,
       LayerMask::All(),
       true,
       "IgnoreRay",
       nullptr,
       2.5f},
      {"collider of a rigid body reports the body's object",
       {30, 1, 0},
       {0, 0, 1},
       inf,
       def,
       true,
       "Crate",
       "CrateLid",
       3.5f},
      {"origin inside the nearer box", {0, 1, 5}, {0, 0, 1}, inf, def, true, "Far", nullptr, 2.5f},
      {"origin inside, pointing back out", {0, 1, 5}, {0, 0, -1}, inf, def, true, nullptr, nullptr, 0},
      {"too short to reach", {60, 1, 0}, {0, 0, 1}, 4.4f, def, true, nullptr, nullptr, 0},
      {"just long enough", {60, 1, 0}, {0, 0, 1}, 4.6f, def, true, "Thin", nullptr, 4.5f},
      {"direction need not be unit length", {60, 1, 0}, {0, 0, 7}, 4.6f, def, true, "Thin", nullptr, 4.5f},
      {"rotated box corner",
       {40.6f, 1, 0},
       {0, 0, 1},
       inf,
       def,
       true,
       "Turned",
       nullptr,
       4 - (0.70711f - 0.6f)},
      {"character controller capsule", {50, 1.01f, 0}, {0, 0, 1}, inf, def, true, "Player", nullptr, 3.6f},
      {"zero direction", {0, 1, 0}, {0, 0, 0}, inf, def, true, nullptr, nullptr, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::SetQueriesHitTriggers(engine(), c.hitTriggers);
    RaycastHit hit;
    bool got = Physics::Raycast(engine(), c.origin, c.direction, c.maxDistance, hit, c.mask);
    if (!c.object) {
      EXPECT_FALSE(got) << "hit " << (hit.gameObject ? hit.gameObject->name() : "?");
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->name(), c.object);
    EXPECT_EQ(hit.collider->gameObject().name(), c.collider ? c.collider : c.object);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    Vec3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
    EXPECT_NEAR(platform::Distance(hit.point, expectedPoint), 0, 0.02f);
  }
}

TEST_F(RaycastTable, ReportsTheSurfaceNormalAndTheBody) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_TRUE(Physics::Raycast(engine(), {30, 1, 0}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.rigidbody, engine().Find("Crate")->GetComponent<platform::Rigidbody>());
  // From above, onto the floor.
  ASSERT_TRUE(Physics::Raycast(engine(), {5, 3, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.gameObject->name(), "Floor");
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.distance, 3, 0.01f);
}

TEST_F(RaycastTable, FollowsObjectsMovedDuringPlayAndIgnoresDisabledColliders) {
  platform::GameObject& near = *engine().Find("Near");
  near.transform().SetPosition({0, 1, 2});
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
  near.GetComponent<platform::Collider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(engine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.gameObject->name(), "Far");
  near.SetActive(false);
  near.GetComponent<platform::Collider>()->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast(engine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.gameObject->name(), "Far");
  // A layer change counts at once.
  engine().Find("Far")->SetLayer(5);
  EXPECT_FALSE(Physics::Raycast(engine(), {0, 1, 0}, {0, 0, 1}, 20, hit, LayerMask::Of(0)));
}

// A ray on layers no collider is on is not cast at all; each change below
// (kept for the next) can put a collider on the probe's layer, or take the
// last one off it, and the very next ray must see it.
TEST_F(PhysicsTest, RaysOnLayersNoColliderIsOnFollowEveryLayerChange) {
  Floor();
  platform::GameObject& door = Box("Door", {0, 1, 3}, {2, 2, 0.2f});
  const LayerMask doors = LayerMask::Of(11);
  struct LayerChange {
    const char* name;
    std::function<void()> change;
    const char* hit;  // expected object hit by the door probe, null for none
  };
  platform::GameObject* leaf = nullptr;
  const LayerChange steps[] = {
      {"no collider on the layer", [] {}, nullptr},
      {"the door's layer set", [&] { door.SetLayer(11); }, "Door"},
      {"its collider switched off", [&] { door.GetComponent<platform::Collider>()->SetEnabled(false); },
       nullptr},
      {"a nearer leaf made on the layer",
       [&] {
         leaf = &Box("Leaf", {0, 1, 2}, {2, 2, 0.2f}, 11);
         Physics::SyncTransforms(engine());
       },
       "Leaf"},
      {"the leaf's layer cleared", [&] { leaf->SetLayer(0); }, nullptr},
      {"the door's collider on again", [&] { door.GetComponent<platform::Collider>()->SetEnabled(true); },
       "Door"},
      {"the door destroyed",
       [&] {
         engine().Destroy(door);
         PhysicsTest::Step();
       },
       nullptr},
  };
  for (const LayerChange& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    RaycastHit hit;
    const bool got = Physics::Raycast(engine(), {0, 1, 0}, {0, 0, 1}, 10, hit, doors);
    ASSERT_EQ(got, step.hit != nullptr);
    if (got) {
      EXPECT_EQ(hit.gameObject->name(), step.hit);
    }
  }
}

// A collider is read again only when something it depends on changed: its
// own fields, its object's or an ancestor's transform, its parents, or the
// rigid bodies above it. Each change (kept for the next) shows in the next
// frame's ray along +z at height 1 from the origin.
TEST_F(PhysicsTest, CollidersFollowEveryChangeOfShapeParentsAndBodies) {
  Floor();
  platform::GameObject& holder = engine().CreateObject("Holder");
  platform::GameObject& box = Box("Box", {0, 1, 5}, {2, 2, 1});
  box.transform().SetParent(&holder.transform());
  platform::GameObject& cart = engine().CreateObject("Cart");
  cart.transform().SetPosition({0, 0, 20});
  cart.AddComponent<platform::Rigidbody>()->isKinematic = true;
  auto* shape = box.GetComponent<platform::BoxCollider>();
  struct Change {
    const char* what;
    std::function<void()> apply;
    float distance;                    // of the hit, metres
    const char* bodyObject = nullptr;  // the body it moves with, if any
  };
  const Change changes[] = {
      {"as built", [] {}, 4.5f},
      {"its size",
       [&] {
         shape->size = {2, 2, 3};
       },
       3.5f},
      {"its centre",
       [&] {
         shape->center = {0, 0, -1};
       },
       2.5f},
      {"the parent moved",
       [&] {
         holder.transform().SetPosition({0, 0, 1});
       },
       3.5f},
      // The box now sits at z 11, its centre offset and depth doubled.
      {"the parent scaled",
       [&] {
         holder.transform().SetLocalScale({1, 1, 2});
       },
       6.0f},
      {"a body added to the parent", [&] { holder.AddComponent<platform::Rigidbody>()->isKinematic = true; },
       6.0f, "Holder"},
      {"moved under another body", [&] { box.transform().SetParent(&cart.transform()); }, 6.0f, "Cart"},
      {"that body moved",
       [&] {
         cart.transform().SetPosition({0, 0, 24});
       },
       10.0f, "Cart"},
      {"made a root again", [&] { box.transform().SetParent(nullptr); }, 10.0f},
  };
  for (const Change& c : changes) {
    c.apply();
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine(), {0, 1, 0}, {0, 0, 1}, 50, hit)) << c.what;
    EXPECT_EQ(hit.collider, shape) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.what;
    if (c.bodyObject) {
      ASSERT_NE(hit.rigidbody, nullptr) << c.what;
      EXPECT_EQ(hit.rigidbody->gameObject().name(), c.bodyObject) << c.what;
      EXPECT_EQ(hit.gameObject->name(), c.bodyObject) << c.what;
    } else {
      EXPECT_EQ(hit.rigidbody, nullptr) << c.what;
      EXPECT_EQ(hit.gameObject, &box) << c.what;
    }
  }
}

// The player's headroom test: a sphere of the capsule's radius swept up from
// the capsule's bottom point, which starts inside both the floor and the
// player's own capsule.
class Headroom : public PhysicsTest {};

TEST_F(Headroom, MeasuresUpToTheCeilingOnTheObstacleLayers) {
  struct Case {
    const char* name;
    std::optional<float> ceiling;  // height of the ceiling's underside
    int ceilingLayer;
    LayerMask obstacles;
    std::optional<float> headroom;  // expected hit distance, none for no hit
  };
  const float r = 0.4f;
  const Case cases[] = {
      {"low ceiling", 1.5f, 0, LayerMask::Default(), 1.5f - r},
      {"high ceiling", 3.0f, 0, LayerMask::Default(), 3.0f - r},
      {"no ceiling", std::nullopt, 0, LayerMask::Default(), std::nullopt},
      {"ceiling on a layer that does not block", 1.5f, 9, LayerMask{LayerMask::Default().bits & ~(1u << 9)},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    creak::testing::TestEngine te;
    creak::testing::AddBox(te.engine(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
    if (c.ceiling)
      creak::testing::AddBox(te.engine(), "Ceiling", {0, *c.ceiling + 0.1f, 0}, {10, 0.2f, 10},
                             c.ceilingLayer);
    platform::GameObject& player = te->CreateObject("Player");
    player.transform().SetPosition({0, 0.51f, 0});
    auto* cc = player.AddComponent<platform::CharacterController>();
    cc->height = 1.0f;
    cc->radius = r;
    player.AddComponent<creak::testing::Walker>();
    te.Step(10);  // settle on the floor
    ASSERT_TRUE(cc->isGrounded());
    Vec3 bottom = cc->worldCenter() - Vec3{0, cc->capsuleHeight() / 2, 0};
    RaycastHit hit;
    bool got = Physics::SphereCast(te.engine(), bottom, r, player.transform().up(), hit, 10, c.obstacles);
    if (!c.headroom) {
      EXPECT_FALSE(got) << hit.gameObject->name();
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->name(), "Ceiling");
    EXPECT_NEAR(hit.distance, *c.headroom - bottom.y, 0.02f);
  }
}

TEST_F(PhysicsTest, SphereCastStopsWhereTheSphereTouches) {
  Box("Wall", {0, 1, 5}, {4, 2, 1});
  Box("Overlapped", {0, 1, 0.4f}, {4, 2, 0.2f});
  Physics::SyncTransforms(engine());
  RaycastHit hit;
  // Starts overlapping the thin box, so only the wall counts.
  ASSERT_TRUE(Physics::SphereCast(engine(), {0, 1, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-2f);
  // A sphere cast is fatter than a ray: it catches an edge the ray misses.
  EXPECT_FALSE(Physics::Raycast(engine(), {2.3f, 1, 2}, {0, 0, 1}, 10, hit));
  EXPECT_TRUE(Physics::SphereCast(engine(), {2.3f, 1, 2}, 0.5f, {0, 0, 1}, hit, 10));
  EXPECT_FALSE(Physics::SphereCast(engine(), {0, 1, 2}, 0.5f, {0, 0, 1}, hit, 1.9f));
}

// The debug overlay draws colliders where physics has them.
TEST_F(PhysicsTest, OutlinesCollidersWhereTheyAre) {
  platform::GameObject& box = Box("Box", {3, 1, 0}, {1, 2, 0.5f});
  box.transform().SetEulerAngles({0, 90, 0});
  box.GetComponent<platform::Collider>()->center = {0, 0.5f, 0};
  Physics::SyncTransforms(engine());
  std::vector<platform::DebugLine> lines;
  world().CollectDebugLines(lines);
  ASSERT_EQ(lines.size(), 12u);
  for (const auto& l : lines)
    for (Vec3 p : {l.a, l.b}) {
      // Turned a quarter: x spans the depth, z the width.
      EXPECT_NEAR(std::abs(p.x - 3), 0.25f, 1e-4f);
      EXPECT_NEAR(std::abs(p.y - 1.5f), 1.0f, 1e-4f);
      EXPECT_NEAR(std::abs(p.z), 0.5f, 1e-4f);
    }

  platform::CharacterController& cc = Player({0, 0, 5}, 1.8f, 0.3f);
  Physics::SyncTransforms(engine());
  lines.clear();
  world().CollectDebugLines(lines);
  float top = -1e9f, bottom = 1e9f;
  for (size_t i = 12; i < lines.size(); ++i)
    for (Vec3 p : {lines[i].a, lines[i].b}) {
      top = std::max(top, p.y);
      bottom = std::min(bottom, p.y);
      EXPECT_LE(platform::Distance({p.x, 0, p.z}, {0, 0, 5}), 0.3f + 1e-4f);
    }
  EXPECT_NEAR(top, cc.worldCenter().y + 0.9f, 1e-3f);
  EXPECT_NEAR(bottom, cc.worldCenter().y - 0.9f, 1e-3f);
}

}  // namespace
