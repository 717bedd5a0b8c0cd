// The navigation agent: walking to a destination and stopping, speed and
// turning, the path around walls, disabling and re-enabling, teleports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "nav_fixture.h"

namespace {

using creak::testing::BoxObject;
using creak::testing::NavScene;
using creak::testing::TestEngine;
using platform::NavMeshAgent;
using platform::Vec3;

std::string AgentEntry(Vec3 at, const std::string& fields = "") {
  return R"({"id": "agent", "position": [)" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
         std::to_string(at.z) + R"(], "components": [{"type": "NavMeshAgent")" + fields + "}]}";
}

NavMeshAgent& AgentOf(TestEngine& te) { return *te.Object("agent").GetComponent<NavMeshAgent>(); }

TEST(NavMeshAgentTest, WalksToItsDestinationAndStopsWithinTheStoppingDistance) {
  for (float stop : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(stop);
    TestEngine te;
    te.Load(
        NavScene(AgentEntry({-4, 0, -4}, R"(, "speed": 3, "stoppingDistance": )" + std::to_string(stop))));
    NavMeshAgent& agent = AgentOf(te);
    const Vec3 target{4, 0, 4};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), platform::Distance({-4, 0, -4}, target), 0.05f);
    float fastest = 0;
    for (int i = 0; i < 360; ++i) {
      te.Step();
      fastest = std::max(fastest, agent.velocity().Length());
    }
    EXPECT_NEAR(fastest, 3, 0.05f) << "cruises at its speed, never faster";
    EXPECT_EQ(agent.velocity(), Vec3{}) << "at rest";
    EXPECT_FALSE(agent.hasPath());
    const float left = platform::Distance(te.Object("agent").transform().position(), target);
    EXPECT_LE(left, stop + 0.02f);
    EXPECT_GE(left, stop - 0.15f) << "stops at the stopping distance, not at the target";
    // It turned to face where it walked.
    Vec3 forward = te.Object("agent").transform().forward();
    EXPECT_NEAR(platform::Angle(forward, target - Vec3{-4, 0, -4}), 0, 2.0f);
  }
}

TEST(NavMeshAgentTest, VelocityIsTheMovementPerSecondAndSpeedBuildsWithAcceleration) {
  TestEngine te;
  te.Load(NavScene(AgentEntry({-4, 0, 0}, R"(, "speed": 2, "acceleration": 4)")));
  NavMeshAgent& agent = AgentOf(te);
  ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
  te.Step(15);  // 0.25 s at 4 m/s^2: 1 m/s
  EXPECT_NEAR(agent.velocity().x, 1, 0.1f);
  te.Step(45);
  Vec3 before = te.Object("agent").transform().position();
  te.Step();
  Vec3 moved = te.Object("agent").transform().position() - before;
  EXPECT_NEAR(agent.velocity().x, 2, 0.01f);
  EXPECT_NEAR(moved.x * 60, agent.velocity().x, 0.01f);
  EXPECT_NEAR(agent.velocity().z, 0, 1e-3f);
}

TEST(NavMeshAgentTest, WalksAroundAWallToTheOtherSide) {
  TestEngine te;
  te.Load(NavScene(BoxObject("wall", {-1, 1, 0}, {8, 2, 0.2f}) + ", " +
                   AgentEntry({0, 0, -3}, R"(, "speed": 4)")));
  NavMeshAgent& agent = AgentOf(te);
  ASSERT_TRUE(agent.SetDestination({0, 0, 3}));
  for (int i = 0; i < 300; ++i) {
    te.Step();
    Vec3 p = te.Object("agent").transform().position();
    // Keeps its radius (less a voxel) from the wall: x in -5..3, z in -0.1..0.1.
    float dx = std::max({-5.0f - p.x, 0.0f, p.x - 3.0f});
    float dz = std::max(std::abs(p.z) - 0.1f, 0.0f);
    ASSERT_GT(std::sqrt(dx * dx + dz * dz), 0.3f - 0.15f) << "too close to the wall at frame " << i;
  }
  EXPECT_LT(platform::Distance(te.Object("agent").transform().position(), {0, 0, 3}), 0.05f);
}

TEST(NavMeshAgentTest, DisabledAgentStandsStillIgnoresDestinationsAndReturnsToTheMesh) {
  TestEngine te;
  te.Load(NavScene(AgentEntry({-3, 0, 0}, R"(, "speed": 3)")));
  NavMeshAgent& agent = AgentOf(te);
  platform::Transform& t = te.Object("agent").transform();
  ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
  te.Step(20);
  const Vec3 stopped = t.position();
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.hasPath()) << "disabling drops the path";
  EXPECT_FALSE(agent.SetDestination({3, 0, 3}));
  te.Step(30);
  EXPECT_EQ(t.position(), stopped);
  EXPECT_EQ(agent.velocity(), Vec3{});
  // Moved off the mesh while disabled (as when the enemy takes its place
  // in front of a bed), then enabled again: back on the mesh, no path.
  t.SetPosition({1, 0.8f, 1});
  te.Step(5);
  EXPECT_EQ(t.position(), (Vec3{1, 0.8f, 1}));
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(t.position().y, 0, 0.06f);
  EXPECT_NEAR(t.position().x, 1, 1e-3f);
  te.Step(10);
  EXPECT_NEAR(t.position().x, 1, 1e-3f) << "re-enabled without a destination";
  ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
  te.Step(120);
  EXPECT_LT(platform::Distance(t.position(), {3, 0, 0}), 0.05f);
}

TEST(NavMeshAgentTest, AgentMovedByGameCodeOrRebuiltUnderCarriesOnFromThere) {
  TestEngine te;
  te.Load(NavScene(AgentEntry({-4, 0, -4}, R"(, "speed": 3)")));
  NavMeshAgent& agent = AgentOf(te);
  ASSERT_TRUE(agent.SetDestination({4, 0, -4}));
  te.Step(30);
  te.Object("agent").transform().SetPosition({-4, 0, 4});
  te.Step();
  Vec3 p = te.Object("agent").transform().position();
  EXPECT_NEAR(p.z, 4, 0.1f);
  EXPECT_TRUE(agent.hasPath());
  // A mesh rebuilt under its feet does not stop it either.
  te.Step(30);
  ASSERT_TRUE(creak::testing::Mesh(te).Build().ok());
  te.Step();
  EXPECT_TRUE(agent.hasPath());
  te.Step(300);
  EXPECT_LT(platform::Distance(te.Object("agent").transform().position(), {4, 0, -4}), 0.05f);
}

TEST(NavMeshAgentTest, IsPutOnTheMeshWhenTheSceneLoadsAndStandsAtItsBaseOffset) {
  TestEngine te;
  te.Load(NavScene(AgentEntry({2, 0.6f, 2}, R"(, "baseOffset": 0.1)")));
  NavMeshAgent& agent = AgentOf(te);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(te.Object("agent").transform().position().y, 0.1f, 0.06f);
  // A destination off the mesh leads to the nearest reachable point.
  ASSERT_TRUE(agent.SetDestination({8, 0, 2}));
  te.Step(240);
  EXPECT_NEAR(te.Object("agent").transform().position().x, 4.7f, 0.1f);
}

}  // namespace

namespace {

// A target that moves a little every frame (a chased player) keeps the
// agent's path: its corners are, frame after frame, those a fresh plan
// from where the agent stands gives, around the walls as before.
TEST(NavMeshAgentTest, AChasedTargetKeepsThePathAndItsCornersAreAFreshPlans) {
  TestEngine te;
  te.Load(NavScene(BoxObject("wall", {-1, 1, 0}, {6, 2, 0.2f}) + "," +
                   BoxObject("post", {2.5f, 1, 2.5f}, {0.4f, 2, 3}) + "," +
                   AgentEntry({-3, 0, -4}, R"(, "speed": 2)")));
  NavMeshAgent& agent = AgentOf(te);
  platform::NavMesh& mesh = creak::testing::Mesh(te);
  Vec3 target{-2, 0, 4};
  int frames = 0;
  for (; frames < 600; ++frames) {
    // Along z, then across the room behind the post: a little a frame.
    target = target.x < 4 ? target + Vec3{0.02f, 0, 0} : target + Vec3{0, 0, -0.01f};
    ASSERT_TRUE(agent.SetDestination(target));
    std::vector<Vec3> fresh;
    ASSERT_TRUE(mesh.CalculatePath(te.Object("agent").transform().position(), target, fresh));
    ASSERT_FALSE(agent.pathCorners().empty());
    EXPECT_LT(platform::Distance(agent.pathCorners().back(), fresh.back()), 1e-4f) << "frame " << frames;
    EXPECT_NEAR(agent.remainingDistance(), creak::testing::PathLength(fresh.front(), fresh), 1e-3f)
        << "frame " << frames;
    te.Step();
    if (platform::Distance(te.Object("agent").transform().position(), target) < 0.3f) break;
  }
  EXPECT_LT(frames, 600) << "caught up with the target";
}

TEST(NavMeshAgentTest, FollowingAPathRefusesATargetThatLeftItsPolygonOrAnAgentOffThePath) {
  TestEngine te;
  te.Load(NavScene(BoxObject("wall", {-1, 1, 0}, {6, 2, 0.2f})));
  platform::NavMesh& mesh = creak::testing::Mesh(te);
  Vec3 start;
  platform::NavMesh::PolyRef startPoly = 0;
  ASSERT_TRUE(mesh.Locate({-3, 0, -4}, {1, 1, 1}, start, startPoly));
  std::vector<Vec3> corners, followed;
  std::vector<platform::NavMesh::PolyRef> polys;
  platform::NavMesh::PolyRef targetPoly = 0;
  const Vec3 target{-2, 0, 4};
  ASSERT_TRUE(mesh.PlanPath(startPoly, start, target, corners, &polys, &targetPoly));
  ASSERT_GE(polys.size(), 2u);
  // The same target through the same polygons: the same corners.
  auto kept = polys;
  ASSERT_TRUE(mesh.FollowPath(kept, targetPoly, startPoly, start, target, followed));
  EXPECT_EQ(followed, corners);
  EXPECT_EQ(kept, polys);
  // A target nearest another polygon, or a start off the path: refused, unchanged.
  kept = polys;
  followed = {};
  EXPECT_FALSE(mesh.FollowPath(kept, targetPoly, startPoly, start, {4, 0, -4}, followed));
  EXPECT_FALSE(mesh.FollowPath(kept, targetPoly, targetPoly + 12345, start, target, followed));
  EXPECT_EQ(kept, polys);
  EXPECT_TRUE(followed.empty());
}

}  // namespace
