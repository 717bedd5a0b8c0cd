// Rigid bodies (dynamic, kinematic, switched at run time), contact and
// trigger callbacks, and the physics components in scene files.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"

namespace {

using creak::testing::ContactLog;
using creak::testing::PhysicsTest;
using platform::GameObject;
using platform::Rigidbody;
using platform::Vec3;

TEST_F(PhysicsTest, DynamicBodyFallsAndComesToRestOnTheFloor) {
  Floor();
  GameObject& ball = Ball("Ball", {0, 2, 0}, 0.25f);
  // Steps are 1/60 s, so this is half a second: the ball has fallen about 1.2 m, from 2 to roughly
  // 0.8, and moves at about 4.9 m/s, clear of both limits below.
  Step(30);
  EXPECT_LT(ball.transform().position().y, 1.0f);
  EXPECT_LT(ball.GetComponent<Rigidbody>()->velocity().y, -3.0f);
  Step(120);
  // At rest the centre sits one radius above the floor's top at y = 0.
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().Length(), 0, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransform) {
  Floor();
  GameObject& lift = Box("Lift", {0, 1, 0}, {1, 0.2f, 1});
  auto* rb = lift.AddComponent<Rigidbody>();
  // Set before the first step, so the body is kinematic from the start; the held item below
  // switches at run time through SetKinematic instead.
  rb->isKinematic = true;
  for (int i = 1; i <= 30; ++i) {
    lift.transform().SetPosition({0.1f * static_cast<float>(i), 1, 0});
    Step();
    // Gravity must not pull a kinematic body down between two moves.
    EXPECT_FLOAT_EQ(lift.transform().position().y, 1);
  }
  platform::RaycastHit hit;
  // The lift ended at x = 0.1 * 30 = 3, right under this ray. A body left behind at x = 0 reaches
  // only to x = 0.5 and would be missed, so the hit proves that the physics side moved too, not
  // just the transform.
  ASSERT_TRUE(platform::Physics::Raycast(engine(), {3, 3, 0}, {0, -1, 0}, 5, hit));
  EXPECT_EQ(hit.gameObject, &lift);
  EXPECT_EQ(rb->velocity(), Vec3{}) << "a kinematic body reports no velocity of its own";
}

// An item picked up into a moving hand and dropped from it, as the
// inventory does: kinematic while held, dynamic again when released.
TEST_F(PhysicsTest, ItemFollowsTheHandWhileHeldAndFallsWhenReleased) {
  Floor();
  GameObject& item = Box("Key", {0, 0.1f, 0}, {0.2f, 0.2f, 0.2f});
  auto* rb = item.AddComponent<Rigidbody>();
  // Lets the item lie on the floor as a dynamic body first, so that the switch below acts on a
  // body already being simulated.
  Step(30);
  GameObject& hand = engine().CreateObject("Hand");
  hand.transform().SetPosition({1, 1.5f, 1});

  rb->SetKinematic(true);
  item.transform().SetParent(&hand.transform(), false);
  // The zero local position puts the item exactly at the hand's origin, which is why the loop can
  // compare positions for equality.
  item.transform().SetLocalPosition({});
  for (int i = 0; i < 40; ++i) {
    hand.transform().SetPosition({1 + 0.05f * static_cast<float>(i), 1.5f, 1});
    Step();
    EXPECT_EQ(item.transform().position(), hand.transform().position());
  }
  platform::RaycastHit hit;
  // The ray starts 1 m above the hand at y = 2.5 and ends at y = 0.5, short of the floor. The hand
  // has no collider, so the item is all there is to hit.
  ASSERT_TRUE(
      platform::Physics::Raycast(engine(), hand.transform().position() + Vec3{0, 1, 0}, {0, -1, 0}, 2, hit));
  EXPECT_EQ(hit.gameObject, &item) << "the held body is where the hand is";

  const Vec3 released = item.transform().position();
  // Unparenting has to keep the world position: the checks below expect the fall to start from
  // where the hand let go.
  item.transform().SetParent(nullptr);
  rb->SetKinematic(false);
  Step();
  EXPECT_LT(item.transform().position().y, released.y);
  // The hand moved 0.05 m a step, or 3 m/s. An item that inherited this speed would already be
  // 0.05 m off, so the tight tolerance shows that it drops straight down.
  EXPECT_NEAR(item.transform().position().x, released.x, 1e-3f);
  Step(120);
  EXPECT_NEAR(item.transform().position().y, 0.1f, 0.02f);
  EXPECT_NEAR(item.transform().position().x, released.x, 0.05f);
}

TEST_F(PhysicsTest, MovingADynamicBodyTeleportsIt) {
  Floor();
  GameObject& ball = Ball("Ball", {0, 0.25f, 0}, 0.25f);
  Step(30);
  ball.transform().SetPosition({5, 3, 0});
  Step();
  Vec3 p = ball.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-3f);
  // One step of free fall is only about 3 mm, so y lies just under 3: the ball is placed there at
  // once, and falls again although it had been lying still.
  EXPECT_LT(p.y, 3);
  EXPECT_GT(p.y, 2.9f);
}

// A ball dropped onto the floor from several heights: one contact each, on
// both objects, carrying the speed of impact.
TEST_F(PhysicsTest, ContactReportsTheImpactSpeedOnBothSidesOnce) {
  struct Case {
    float height;  // of the ball's bottom
    bool hard;     // relative speed above 2
  };
  // From sqrt(2 * 9.81 * h): 0.11 m gives 1.47 m/s and 0.45 m gives 2.97 m/s, one on each side of
  // the limit of 2.
  for (Case c : {Case{0.11f, false}, Case{0.45f, true}}) {  // about 1.5 m/s and 3 m/s
    SCOPED_TRACE(c.height);
    // A fresh engine for each case, so both logs start empty and the sizes below count a single
    // drop.
    creak::testing::TestEngine te;
    GameObject& floor = creak::testing::AddBox(te.engine(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* floorLog = floor.AddComponent<ContactLog>();
    GameObject& ball = te->CreateObject("Ball");
    // The centre is one radius (0.1) above the height meant for the ball's bottom.
    ball.transform().SetPosition({0, c.height + 0.1f, 0});
    ball.AddComponent<platform::SphereCollider>()->radius = 0.1f;
    ball.AddComponent<Rigidbody>();
    auto* ballLog = ball.AddComponent<ContactLog>();
    te.Step(120);
    // The ball lies on the floor for much of these two seconds, so a size of 1 also shows that
    // lasting contact is not reported again.
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const platform::Collision& hitBall = ballLog->collisions[0];
    EXPECT_EQ(hitBall.gameObject.Get(), &floor);
    EXPECT_EQ(hitBall.collider.Get(), floor.GetComponent<platform::BoxCollider>());
    EXPECT_EQ(floorLog->collisions[0].gameObject.Get(), &ball);
    const float speed = hitBall.relativeVelocity.Length();
    const float expected = std::sqrt(2 * 9.81f * c.height);
    EXPECT_NEAR(speed, expected, 0.25f);
    EXPECT_EQ(speed > 2, c.hard);
    // The velocity is the other object's minus the receiver's own: for the ball, 0 - (-v) = +v
    // upwards.
    EXPECT_GT(hitBall.relativeVelocity.y, 0) << "the floor rises towards the ball";
    EXPECT_NEAR(floorLog->collisions[0].relativeVelocity.Length(), speed, 1e-4f);
    EXPECT_NEAR(hitBall.point.y, 0, 0.02f);
  }
}

TEST_F(PhysicsTest, ContactOfAChildColliderReachesTheBodysObject) {
  Floor();
  GameObject& crate = engine().CreateObject("Crate");
  crate.transform().SetPosition({0, 1, 0});
  // The lid holds the only collider of the pair; the crate gets the body but no shape, so whatever
  // the crate hears comes through its child.
  GameObject& lid = Box("Lid", {0, 1, 0}, {0.5f, 0.2f, 0.5f});
  lid.transform().SetParent(&crate.transform());
  crate.AddComponent<Rigidbody>();
  auto* crateLog = crate.AddComponent<ContactLog>();
  auto* lidLog = lid.AddComponent<ContactLog>();
  Step(90);
  // The lid is 0.2 m thick and rests on its lower face, which puts its centre at 0.1.
  EXPECT_NEAR(lid.transform().position().y, 0.1f, 0.02f) << "the child moves with its body";
  EXPECT_EQ(crateLog->collisions.size(), 1u);
  EXPECT_EQ(lidLog->collisions.size(), 1u);
}

TEST_F(PhysicsTest, TriggerReportsEachEntryOfThePlayersCapsuleOnce) {
  Floor();
  GameObject& zone = Box("Zone", {0, 1, 5}, {4, 2, 2});  // z in 4..6
  zone.GetComponent<platform::Collider>()->isTrigger = true;
  auto* zoneLog = zone.AddComponent<ContactLog>();
  platform::CharacterController& cc = Player({0, 0, 0});
  auto* playerLog = cc.gameObject().AddComponent<ContactLog>();
  Walk(cc, {0, 0, 3}, 60);  // to z = 3: not yet inside
  EXPECT_TRUE(zoneLog->triggers.empty());
  Walk(cc, {0, 0, 3}, 30);  // z = 4.5: inside
  ASSERT_EQ(zoneLog->triggers.size(), 1u);
  EXPECT_EQ(zoneLog->triggers[0].gameObject.Get(), &cc.gameObject());
  // The character controller is itself the collider that the zone reports; the player needs no
  // separate one.
  EXPECT_EQ(zoneLog->triggers[0].collider.Get(), &cc);
  ASSERT_EQ(playerLog->triggers.size(), 1u);
  EXPECT_EQ(playerLog->triggers[0].gameObject.Get(), &zone);
  Walk(cc, {}, 60);  // staying inside adds nothing
  EXPECT_EQ(zoneLog->triggers.size(), 1u);
  // Goes from z = 4.5 back to 1.5, fully clear of the zone, then returns to 4.5. Only a real exit
  // lets the second entry count.
  Walk(cc, {0, 0, -3}, 60);  // out again
  Walk(cc, {0, 0, 3}, 60);   // and back in
  EXPECT_EQ(zoneLog->triggers.size(), 2u);
  EXPECT_TRUE(zoneLog->collisions.empty());
  // The player has walked on the floor all this time, so this also shows that standing on it sends
  // the player no collision callback.
  EXPECT_TRUE(playerLog->collisions.empty());
}

TEST_F(PhysicsTest, TriggerReportsFallingBodiesAndDoesNotStopThem) {
  Floor();
  GameObject& zone = Box("Zone", {0, 1, 0}, {2, 0.5f, 2});
  zone.GetComponent<platform::Collider>()->isTrigger = true;
  auto* zoneLog = zone.AddComponent<ContactLog>();
  GameObject& ball = Ball("Ball", {0, 3, 0}, 0.2f);
  Step(120);
  ASSERT_EQ(zoneLog->triggers.size(), 1u);
  EXPECT_EQ(zoneLog->triggers[0].gameObject.Get(), &ball);
  // The zone fills y from 0.75 to 1.25; a ball stopped by it would rest near 1.45 instead of on
  // the floor at 0.2.
  EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.02f);
}

// A receiver that destroys what touched it, as a consumed item would.
class DestroyOnContact : public platform::Component {
 public:
  // Runs inside the contact callback, so the other object is destroyed while contacts are being
  // handled.
  void OnCollisionEnter(const platform::Collision& c) override {
    ++count;
    engine().Destroy(c.gameObject.Get());
  }
  int count = 0;
};

TEST_F(PhysicsTest, CallbacksMayDestroyWhatTheyTouch) {
  GameObject& floor = Floor();
  auto* killer = floor.AddComponent<DestroyOnContact>();
  GameObject& a = Ball("A", {0, 0.5f, 0}, 0.2f);
  // Same height and size as A, so both balls land together and the killer has to deal with two
  // contacts at about the same time.
  Ball("B", {2, 0.5f, 0}, 0.2f);
  // Gives the object being destroyed a receiver of its own. The log goes away with A, so it must
  // not be read after the steps.
  auto* aLog = a.AddComponent<ContactLog>();
  Step(60);
  EXPECT_EQ(killer->count, 2);
  EXPECT_EQ(engine().Find("A"), nullptr);
  EXPECT_EQ(engine().Find("B"), nullptr);
  (void)aLog;
  Step(10);
  // The floor is still there but has no rigid body and is not counted, so zero means that both
  // balls' bodies have left the world.
  EXPECT_EQ(world().bodyCount(), 0);
}

class Throws : public platform::Component {
 public:
  void OnCollisionEnter(const platform::Collision&) override { throw std::runtime_error("boom"); }
};
class Deactivates : public platform::Component {
 public:
  void OnCollisionEnter(const platform::Collision&) override { gameObject().SetActive(false); }
};

TEST_F(PhysicsTest, AThrowingCallbackIsLoggedAndADeactivatedReceiverHearsNoMore) {
  // Has to exist before the steps, to record the log report made when the callback throws.
  creak::testing::ReportRecorder reports(te());
  engine().SetConsoleLogging(false);
  Floor();
  GameObject& a = Ball("A", {0, 0.5f, 0}, 0.2f);
  // Order matters on both balls: the component that throws or deactivates is added before the log,
  // so the log is the later receiver whose calls are tested.
  a.AddComponent<Throws>();
  auto* aLog = a.AddComponent<ContactLog>();
  GameObject& b = Ball("B", {2, 0.5f, 0}, 0.2f);
  b.AddComponent<Deactivates>();
  auto* bLog = b.AddComponent<ContactLog>();
  Step(60);
  EXPECT_EQ(aLog->collisions.size(), 1u) << "the next component still hears of it";
  EXPECT_TRUE(bLog->collisions.empty());
  bool logged = false;
  // One entry must name both the callback and the exception's text, so that a reader of the log
  // can tell where it failed.
  for (const auto& v : reports.Of("log"))
    logged |= v.IsString() && v.AsString().find("OnCollisionEnter") != std::string::npos &&
              v.AsString().find("boom") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(PhysicsTest, TwoStaticOrKinematicCollidersReportNothing) {
  GameObject& wall = Box("Wall", {0, 1, 0}, {1, 2, 1});
  auto* wallLog = wall.AddComponent<ContactLog>();
  GameObject& door = Box("Door", {3, 1, 0}, {1, 2, 0.1f});
  door.AddComponent<Rigidbody>()->isKinematic = true;
  for (int i = 0; i < 60; ++i) {
    // The door's centre goes from x = 3 to 0.05. Both boxes are 1 m wide, so they overlap once it
    // is below 1, for about the last third of the loop.
    door.transform().SetPosition({3 - 0.05f * static_cast<float>(i), 1, 0});
    Step();
  }
  EXPECT_TRUE(wallLog->collisions.empty());
}

TEST(PhysicsSceneTest, SceneFilesSetEveryPhysicsField) {
  creak::testing::TestEngine te;
  te.Load(R"({"scene": "T", "objects": [
    {"id": "floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}]},
    {"id": "zone", "position": [3, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.75, "isTrigger": true}]},
    {"id": "pillar", "position": [-3, 1, 0], "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 2.5}]},
    {"id": "crate", "position": [0, 3, 0], "components": [
      {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 4, "isKinematic": true, "useGravity": false}]},
    {"id": "player", "tag": "Player", "position": [0, 1.01, 3], "components": [
      {"type": "CharacterController", "height": 1.8, "radius": 0.35, "center": [0, 0.1, 0],
       "stepOffset": 0.25, "slopeLimit": 40}]}
  ]})");
  auto* cc = te.Object("player").GetComponent<platform::CharacterController>();
  EXPECT_FLOAT_EQ(cc->height, 1.8f);
  EXPECT_FLOAT_EQ(cc->radius, 0.35f);
  EXPECT_FLOAT_EQ(cc->center.y, 0.1f);
  EXPECT_FLOAT_EQ(cc->stepOffset, 0.25f);
  EXPECT_FLOAT_EQ(cc->slopeLimit, 40);
  auto* rb = te.Object("crate").GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 4);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_FALSE(rb->useGravity);
  // The zone has a SphereCollider; looking it up by the base type's name must find it too.
  EXPECT_NE(te.Object("zone").GetComponentByTypeName("Collider"), nullptr);
  te.Step(30);
  EXPECT_FLOAT_EQ(te.Object("crate").transform().position().y, 3) << "kinematic";
  platform::RaycastHit hit;
  ASSERT_TRUE(platform::Physics::Raycast(te.engine(), {3, 1, -3}, {0, 0, 1}, 10, hit));
  EXPECT_EQ(hit.gameObject, &te.Object("zone"));
  // The ray starts 3 m from the centre and meets the sphere at its radius: 3 - 0.75 = 2.25. It
  // also shows that a raycast hits triggers.
  EXPECT_NEAR(hit.distance, 2.25f, 0.02f);
  // With height 2.5 around y = 1 the pillar reaches up to 2.25, so a ray at 2.2 just meets its
  // rounded top; a capsule 2 m high would end at 2.0 and be missed.
  ASSERT_TRUE(platform::Physics::Raycast(te.engine(), {-3, 2.2f, -3}, {0, 0, 1}, 10, hit));
  EXPECT_EQ(hit.gameObject, &te.Object("pillar"));

  // The misspelt key "sise" must make the load fail with a status, rather than be skipped and
  // leave the box at its default size.
  platform::Status refused = te->scenes().LoadFromText(
      R"({"scene": "Bad", "objects": [{"id": "a", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]}]})",
      "bad scene");
  EXPECT_FALSE(refused.ok());
}

}  // namespace
