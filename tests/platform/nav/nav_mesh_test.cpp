// The navigation mesh: built from static colliders at scene load, with the
// scene's agent settings; paths, nearest points, what stays out of it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "nav_fixture.h"
#include "platform/physics/box_collider.h"
#include "scenarios/engine/greybox_house.h"

namespace {

using creak::testing::BoxObject;
using creak::testing::Mesh;
using creak::testing::NavScene;
using creak::testing::PathLength;
using creak::testing::TestEngine;
using platform::NavMesh;
using platform::Vec3;

TEST(NavMeshTest, IsBuiltWhenASceneLoadsAndClearedWithIt) {
  TestEngine te;
  te.Load(NavScene(""));
  EXPECT_FALSE(Mesh(te).empty());
  EXPECT_GT(Mesh(te).polygonCount(), 0);
  const int generation = Mesh(te).generation();
  te.Load(R"({"scene": "Menu", "objects": []})");
  EXPECT_TRUE(Mesh(te).empty()) << "a scene without colliders has no mesh";
  EXPECT_GT(Mesh(te).generation(), generation);
  Vec3 out;
  EXPECT_FALSE(NavMesh::SamplePosition(te.engine(), {0, 0, 0}, 5, out));
}

// A wall across the floor from x = -5 to x = 3, open at its east end.
TEST(NavMeshTest, PathGoesAroundAWall) {
  TestEngine te;
  te.Load(NavScene(BoxObject("wall", {-1, 1, 0}, {8, 2, 0.2f})));
  std::vector<Vec3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath(te.engine(), {0, 0, -3}, {0, 0, 3}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().x, 0, 0.05f);
  EXPECT_NEAR(corners.back().z, 3, 0.05f);
  // It rounds the wall's open end, keeping the agent radius from it.
  bool rounded = false;
  for (Vec3 c : corners) rounded |= c.x > 3.0f + 0.25f && std::abs(c.z) < 0.5f;
  EXPECT_TRUE(rounded);
  EXPECT_GT(PathLength({0, 0, -3}, corners), 2 * std::sqrt(3.3f * 3.3f + 9) - 0.1f);
  for (size_t i = 1; i < corners.size(); ++i) {
    Vec3 a = corners[i - 1], b = corners[i];
    if ((a.z < 0) == (b.z < 0)) continue;
    float t = a.z / (a.z - b.z);
    EXPECT_GT(a.x + (b.x - a.x) * t, 3.0f) << "crosses the wall's line beyond its end";
  }
}

TEST(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheRadius) {
  TestEngine te;
  te.Load(NavScene(BoxObject("pillar", {0, 1, 0}, {1, 2, 1})));
  struct Case {
    const char* name;
    Vec3 point;
    float radius;
    std::optional<Vec3> expected;  // none: no point within the radius
  };
  const Case cases[] = {
      {"just above the floor", {2, 0.5f, 2}, 1, Vec3{2, 0, 2}},
      {"high above the floor", {2, 3, 2}, 1, std::nullopt},
      {"high above, wide radius", {2, 3, 2}, 4, Vec3{2, 0, 2}},
      {"beyond the floor's edge", {7, 0, 0}, 1, std::nullopt},
      {"beyond the edge, wide radius", {7, 0, 0}, 3, Vec3{4.7f, 0, 0}},
      {"inside the pillar", {0, 0, 0}, 0.3f, std::nullopt},
      {"inside the pillar, wider", {0, 0, 0}, 1.5f, Vec3{0.8f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 out{-99, -99, -99};
    bool got = NavMesh::SamplePosition(te.engine(), c.point, c.radius, out);
    ASSERT_EQ(got, c.expected.has_value());
    if (!got) {
      EXPECT_EQ(out, (Vec3{-99, -99, -99})) << "left unchanged";
      continue;
    }
    EXPECT_LE(platform::Distance(out, c.point), c.radius);
    EXPECT_NEAR(out.y, c.expected->y, 0.06f);
    // Nearest points around the pillar may lie anywhere on its ring.
    if (c.expected->x == 0.8f)
      EXPECT_NEAR(std::max(std::abs(out.x), std::abs(out.z)), 0.8f, 0.12f);
    else
      EXPECT_NEAR(platform::Distance(Vec3{out.x, 0, out.z}, Vec3{c.expected->x, 0, c.expected->z}), 0, 0.12f);
  }
}

// Nearest points are kept for the mesh they were found on: the same
// question gives the same answer, and a new mesh (another scene, a rebuild
// after the geometry moved) answers afresh.
TEST(NavMeshTest, NearestPointsFollowEveryNewMesh) {
  TestEngine te;
  const Vec3 probe{2, 0.6f, 2};
  const std::string platform = BoxObject("platform", {2, 0.25f, 2}, {3, 0.5f, 3});
  struct Change {
    const char* name;
    std::function<void()> change;
    float floorY;  // height of the nearest point to `probe`
  };
  const Change changes[] = {
      {"a bare floor", [&] { te.Load(NavScene("")); }, 0},
      {"asked again", [] {}, 0},
      {"a scene with a platform there", [&] { te.Load(NavScene(platform)); }, 0.5f},
      {"the platform taken away and the mesh rebuilt",
       [&] {
         te->Destroy(te->FindById("platform"));
         te.Step();
         ASSERT_TRUE(Mesh(te).Build().ok());
       },
       0},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.change();
    Vec3 first, second;
    ASSERT_TRUE(NavMesh::SamplePosition(te.engine(), probe, 1, first));
    ASSERT_TRUE(NavMesh::SamplePosition(te.engine(), probe, 1, second));
    EXPECT_EQ(first, second);
    EXPECT_NEAR(first.y, c.floorY, 0.06f);
  }
}

// Two rooms joined by one doorway with a closed door leaf in it; what the
// leaf carries decides whether it cuts the mesh.
TEST(NavMeshTest, OnlyStaticSolidGeometryBlocksTheMesh) {
  struct Case {
    const char* name;
    std::string leaf;  // the leaf's object entry
    bool open;
  };
  const Vec3 at{0, 1, 0}, size{1.0f, 2, 0.1f};
  const Case cases[] = {
      {"plain static leaf", BoxObject("leaf", at, size), false},
      {"leaf marked NavMeshIgnore", BoxObject("leaf", at, size, 0, R"(, {"type": "NavMeshIgnore"})"), true},
      {"leaf under a frame marked NavMeshIgnore",
       R"({"id": "leaf", "parent": "frame", "position": [0, 1, 0],
           "components": [{"type": "BoxCollider", "size": [1, 2, 0.1]}]})",
       true},
      {"leaf with a rigid body",
       BoxObject("leaf", at, size, 0, R"(, {"type": "Rigidbody", "isKinematic": true})"), true},
      {"leaf that is a trigger",
       R"({"id": "leaf", "position": [0, 1, 0],
           "components": [{"type": "BoxCollider", "size": [1, 2, 0.1], "isTrigger": true}]})",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string objects = BoxObject("wallW", {-3, 1, 0}, {5, 2, 0.2f}) + ", " +
                          BoxObject("wallE", {3, 1, 0}, {5, 2, 0.2f}) + ", " +
                          R"({"id": "frame", "components": [{"type": "NavMeshIgnore"}]}, )" + c.leaf;
    TestEngine te;
    te.Load(NavScene(objects));
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(te.engine(), {0, 0, -3}, {0, 0, 3}, corners));
    const bool reached = platform::Distance(corners.back(), {0, 0, 3}) < 0.1f;
    EXPECT_EQ(reached, c.open);
    if (c.open) {
      EXPECT_NEAR(PathLength({0, 0, -3}, corners), 6, 0.2f) << "straight through the doorway";
    }
  }
}

// Scene settings: a 0.9 m gap between two walls and a ledge onto a
// platform; the agent's radius and climb decide what can be walked.
TEST(NavMeshTest, SceneSettingsSetTheAgentSizeAndClimb) {
  struct Case {
    const char* settings;
    bool throughGap, ontoLedge;
  };
  const Case cases[] = {
      {"", true, true},  // defaults: radius 0.3, climb 0.4
      {R"("navAgentRadius": 0.5)", false, true},
      {R"("navAgentClimb": 0.2)", true, false},
      {R"("navAgentHeight": 2.5)", false, true},  // the gap has a 2.2 m lintel
  };
  // Lane x < 0: walls at z = 0 leaving a 0.9 m gap at x = -2.5, with a lintel.
  // Lane x > 0: a 0.3 m high platform for z > 1.
  std::string objects = BoxObject("wallA", {-3.975f, 1.5f, 0}, {2.05f, 3, 0.2f}) + ", " +
                        BoxObject("wallB", {-1.075f, 1.5f, 0}, {1.95f, 3, 0.2f}) + ", " +
                        BoxObject("lintel", {-2.5f, 2.6f, 0}, {1.0f, 0.8f, 0.2f}) + ", " +
                        BoxObject("divider", {0, 1.5f, 0}, {0.2f, 3, 10}) + ", " +
                        BoxObject("platform", {2.5f, 0.15f, 3}, {5, 0.3f, 4});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    TestEngine te;
    te.Load(NavScene(objects, c.settings));
    ASSERT_FALSE(Mesh(te).empty());
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(te.engine(), {-2.5f, 0, -3}, {-2.5f, 0, 3}, corners));
    EXPECT_EQ(platform::Distance(corners.back(), {-2.5f, 0, 3}) < 0.1f, c.throughGap);
    ASSERT_TRUE(NavMesh::CalculatePath(te.engine(), {2.5f, 0, -3}, {2.5f, 0.3f, 3}, corners));
    EXPECT_EQ(platform::Distance(corners.back(), {2.5f, 0.3f, 3}) < 0.15f, c.ontoLedge);
  }
}

TEST(NavMeshTest, HousePathsRunThroughDoorwaysAndUpTheStair) {
  TestEngine te;
  creak::testing::GreyboxHouse house(te.engine());
  ASSERT_TRUE(Mesh(te).Build().ok());
  // From the north-west room on the ground floor to the north-east room
  // upstairs: through the doors, up the stair.
  Vec3 from = house.rooms[1], to = house.rooms[7];
  std::vector<Vec3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath(te.engine(), from, to, corners));
  EXPECT_LT(platform::Distance(corners.back(), to), 0.2f);
  EXPECT_GT(PathLength(from, corners), platform::Distance(from, to));
  // Every room centre can be reached from every other.
  for (Vec3 a : house.rooms)
    for (Vec3 b : house.rooms) {
      ASSERT_TRUE(NavMesh::CalculatePath(te.engine(), a, b, corners));
      EXPECT_LT(platform::Distance(corners.back(), b), 0.2f);
    }
}

TEST(NavMeshTest, OutlinesItsPolygonsForTheDebugOverlay) {
  TestEngine te;
  te.Load(NavScene(BoxObject("wall", {-1, 1, 0}, {8, 2, 0.2f})));
  std::vector<platform::DebugLine> lines;
  Mesh(te).CollectDebugLines(lines);
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) {
    EXPECT_LE(std::abs(l.a.x), 5.0f);
    EXPECT_NEAR(l.a.y, 0, 0.2f);
  }
}

}  // namespace

namespace {

// Geometry and settings at the edges: each scene loads and the mesh build
// gives a mesh or an empty one with a reason, never a crash.
TEST(NavMeshTest, ThinFarAndOddGeometryBuildsAMeshOrAnEmptyOne) {
  struct Case {
    const char* what;
    std::string scene;
    bool walkable;  // a mesh with polygons comes out
  };
  auto only = [](const std::string& objects, const std::string& settings = "") {
    return R"({"settings":{)" + settings + R"(},"objects":[)" + objects + "]}";
  };
  const Case cases[] = {
      {"a box of no width", only(R"({"id":"g","components":[{"type":"BoxCollider","size":[0,1,1]}]})"),
       false},
      {"a box thinner than a cell",
       only(R"({"id":"g","components":[{"type":"BoxCollider","size":[0.0001,1,1]}]})"), false},
      {"a box of no depth", only(R"({"id":"g","components":[{"type":"BoxCollider","size":[1,1,0]}]})"),
       false},
      {"a box far out", only(R"({"id":"g","position":[3e38,0,0],"components":[{"type":"BoxCollider"}]})"),
       false},
      {"a box scaled beyond floats",
       only(R"({"id":"g","scale":[3e38,3e38,3e38],"components":[{"type":"BoxCollider","size":[10,1,10]}]})"),
       false},
      {"a floor with a box of no width on it",
       NavScene(R"({"id":"g","components":[{"type":"BoxCollider","size":[0,1,1]}]})"), true},
      // The grid coarsens to 4000 cells a side: the floor is less than a cell.
      {"a floor and a strip 1e8 long", NavScene(BoxObject("strip", {0, 0, 0}, {0.1f, 0.1f, 1e8f})), false},
      {"tiny cell height, huge agent", NavScene("", R"("navCellHeight":1e-30,"navAgentHeight":1e38)"), false},
      {"huge cells", NavScene("", R"("navCellSize":1e30,"navCellHeight":1e30)"), false},
  };
  for (const auto& c : cases) {
    TestEngine te;
    platform::Status s = te->scenes().LoadFromText(c.scene, "edge.json");
    ASSERT_TRUE(s.ok()) << c.what << ": " << s.message();
    platform::Status built = Mesh(te).Build();
    EXPECT_EQ(Mesh(te).polygonCount() > 0, c.walkable) << c.what << ": " << built.message();
    EXPECT_EQ(built.ok(), Mesh(te).polygonCount() > 0) << c.what;
    te.Step(2);
  }
}

}  // namespace
