// The built-in meshes: sizes that match the colliders of the same name,
// normals and winding that face outwards (back faces are culled).

#include "platform/render/primitive_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace creak::testing {
namespace {

using platform::MeshKind;
using platform::Vec3;

// The exact axis-aligned bounds one kind must have, in its own space; a vertex has to reach each
// side, so a mesh that is too small fails too.
struct Extent {
  MeshKind kind;
  Vec3 min, max;
};

class PrimitiveMeshes : public ::testing::TestWithParam<Extent> {};

TEST_P(PrimitiveMeshes, SizeNormalsAndWinding) {
  const Extent& c = GetParam();
  platform::MeshData mesh = platform::BuildPrimitive(c.kind);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);

  // Starts inside out, so the first vertex replaces both corners.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  float radius = 0;
  for (const auto& v : mesh.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    radius = std::max(radius, v.position.Length());
    EXPECT_NEAR(v.normal.Length(), 1, 1e-4f);
    // Every shape is convex about its origin: normals point away from it.
    EXPECT_GE(platform::Dot(v.normal, v.position), -1e-4f);
  }
  EXPECT_NEAR(lo.x, c.min.x, 1e-4f);
  EXPECT_NEAR(lo.y, c.min.y, 1e-4f);
  EXPECT_NEAR(lo.z, c.min.z, 1e-4f);
  EXPECT_NEAR(hi.x, c.max.x, 1e-4f);
  EXPECT_NEAR(hi.y, c.max.y, 1e-4f);
  EXPECT_NEAR(hi.z, c.max.z, 1e-4f);
  // The radius is measured from the origin to the farthest vertex: for the box sqrt(3 * 0.25),
  // about 0.866, not 0.5.
  EXPECT_NEAR(mesh.boundingRadius, radius, 1e-5f);

  int facingIn = 0;
  // Reading i + 1 and i + 2 stays in range because the index count was asserted to be a multiple
  // of 3.
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.indices[i]];
    const auto& b = mesh.vertices[mesh.indices[i + 1]];
    const auto& d = mesh.vertices[mesh.indices[i + 2]];
    // The index order sets the direction of this cross product: swapping two corners negates it. A
    // zero length means the triangle has no area and so no facing.
    Vec3 face = platform::Cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(face.Length(), 0) << "degenerate triangle " << i / 3;
    // Summing the corner normals gives an average direction, which also suits curved surfaces
    // where they differ. Exactly 0 counts as wrong too.
    facingIn += platform::Dot(face, a.normal + b.normal + d.normal) <= 0;
  }
  EXPECT_EQ(facingIn, 0);
}

// The plane is flat, so its min and max y are both 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrimitiveMeshes,
    ::testing::Values(Extent{MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Extent{MeshKind::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                      Extent{MeshKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Extent{MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Extent{MeshKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}),
    [](const auto& testCase) { return std::string(platform::MeshKindName(testCase.param.kind)); });

}  // namespace
}  // namespace creak::testing
