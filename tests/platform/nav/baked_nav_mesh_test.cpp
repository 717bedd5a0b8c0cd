// Baked navigation meshes: a scene's baked file gives the mesh its build
// gives, a file made from other geometry or settings is never served, and
// a damaged file is rebuilt from the colliders without a crash.

#include "platform/nav/baked_nav_mesh.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "nav_fixture.h"
#include "platform/app/assets.h"
#include "scenarios/engine/scene_files.h"

namespace {

using creak::testing::BoxObject;
using creak::testing::Mesh;
using creak::testing::NavScene;
using creak::testing::TestEngine;
using platform::NavMesh;
using platform::Vec3;

// A room with two walls: paths bend round them.
std::string Room(Vec3 wallAt = {-1, 1, 0}, const std::string& settings = "") {
  // With the defaults the scene text is the same on each call, so a file baked from one call fits
  // a scene loaded from another. Passing a wall position or a settings fragment changes just that
  // input.
  return NavScene(
      BoxObject("wall", wallAt, {6, 2, 0.2f}) + "," + BoxObject("post", {2, 1, 2.5f}, {0.5f, 2, 3}),
      settings);
}

// The scene's baked file in an assets folder of the test's own, for as
// long as the fixture lives.
class BakedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assets root is global, so the old one is saved before the switch and put back in
    // TearDown for the tests that follow.
    previous_ = platform::AssetsRoot();
    root_ = creak::testing::TestScratchFolder("creak_navbake");
    // Opening an output file creates no folders, so WriteBaked relies on this one.
    std::filesystem::create_directories(root_ + "/navmesh");
    platform::SetAssetsRoot(root_);
  }
  void TearDown() override {
    platform::SetAssetsRoot(previous_);
    std::filesystem::remove_all(root_);
  }
  void WriteBaked(const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // scene is loaded. Binary mode keeps the bytes unchanged.
    std::ofstream(root_ + "/" + NavMesh::BakedAssetPath("Nav"), std::ios::binary) << bytes;
  }
  // The baked file of `scene` as the build step makes it.
  static std::string Bake(const std::string& scene) {
    // The tests call this before they write a baked file, so the bytes come from building the
    // colliders.
    TestEngine te;
    te.Load(scene);
    return Mesh(te).BakedBytes();
  }
  std::string root_, previous_;
};

// Used as both start and goal, which gives 36 ordered pairs, including paths from a point to
// itself.
const Vec3 kProbes[] = {{-4, 0, -4}, {4, 0, 4}, {-4, 0, 4}, {3.5f, 0, -3}, {0, 0, 1}, {2, 0, 0.5f}};

// Everything a query of the mesh shows: its polygons, outline and paths.
void ExpectSameMesh(TestEngine& a, TestEngine& b) {
  EXPECT_EQ(Mesh(a).polygonCount(), Mesh(b).polygonCount());
  std::vector<platform::DebugLine> la, lb;
  Mesh(a).CollectDebugLines(la);
  Mesh(b).CollectDebugLines(lb);
  // The loop indexes both lists by one counter, so unequal sizes end this helper here. The
  // comparisons below are exact, without tolerance: the two meshes have to agree to the last bit.
  ASSERT_EQ(la.size(), lb.size());
  for (size_t i = 0; i < la.size(); ++i) {
    EXPECT_EQ(la[i].a, lb[i].a);
    EXPECT_EQ(la[i].b, lb[i].b);
  }
  for (Vec3 from : kProbes)
    for (Vec3 to : kProbes) {
      std::vector<Vec3> ca, cb;
      // The results have to agree as well as the corners, so a path that fails on one mesh has to
      // fail on the other.
      ASSERT_EQ(Mesh(a).CalculatePath(from, to, ca), Mesh(b).CalculatePath(from, to, cb));
      EXPECT_EQ(ca, cb) << "path from " << from.x << "," << from.z << " to " << to.x << "," << to.z;
      Vec3 sa, sb;
      ASSERT_EQ(Mesh(a).SamplePosition(to, 1, sa), Mesh(b).SamplePosition(to, 1, sb));
      EXPECT_EQ(sa, sb);
    }
}

TEST_F(BakedAssets, TheBakedMeshIsTheBuiltOne) {
  const std::string bytes = Bake(Room());
  ASSERT_FALSE(bytes.empty());
  WriteBaked(bytes);

  TestEngine baked;
  baked.Load(Room());
  ASSERT_EQ(Mesh(baked).source(), NavMesh::Source::kBaked) << Mesh(baked).bakedStatus().message();
  EXPECT_EQ(Mesh(baked).BakedBytes(), bytes) << "baking a loaded mesh gives the same file";

  TestEngine built;
  built.Load(Room());
  // The baked file is still in place and fits this scene, so the explicit Build is what yields a
  // mesh from the colliders to compare with.
  ASSERT_TRUE(Mesh(built).Build().ok());
  EXPECT_EQ(Mesh(built).source(), NavMesh::Source::kBuilt);
  ExpectSameMesh(baked, built);
}

TEST_F(BakedAssets, OtherGeometryOrSettingsAreBuiltNotServedTheBakedMesh) {
  WriteBaked(Bake(Room()));
  // Each row changes one thing about the baked room. The move by 0.0001 is far smaller than a
  // navigation cell of 0.1, so a match judged by cells could miss it.
  const struct {
    const char* what;
    std::string scene;
  } cases[] = {
      {"a wall moved 5 cm", Room({-0.95f, 1, 0})},
      {"a wall moved a hair", Room({-1, 1, 0.0001f})},
      {"a box added", NavScene(BoxObject("wall", {-1, 1, 0}, {6, 2, 0.2f}) + "," +
                               BoxObject("post", {2, 1, 2.5f}, {0.5f, 2, 3}) + "," +
                               BoxObject("crate", {-3, 0.5f, 3}, {1, 1, 1}))},
      {"another agent radius", Room({-1, 1, 0}, R"("navAgentRadius": 0.5)")},
      {"another cell size", Room({-1, 1, 0}, R"("navCellSize": 0.1)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine loaded;
    loaded.Load(c.scene);
    EXPECT_EQ(Mesh(loaded).source(), NavMesh::Source::kBuilt);
    // The fallback is not silent: the mesh works, but the status still tells why the file was not
    // used.
    EXPECT_FALSE(Mesh(loaded).bakedStatus().ok());
    TestEngine built;
    built.Load(c.scene);
    ASSERT_TRUE(Mesh(built).Build().ok());
    // Compares with a forced build of the changed scene, which would expose a stale mesh even if
    // the source were reported as built.
    ExpectSameMesh(loaded, built);
  }
}

TEST(BakedNavMeshTest, TheKeyFollowsEveryVertexIndexAndSetting) {
  // Four corners of a unit square, three floats each, shared by two triangles.
  const std::vector<float> verts{0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1};
  const std::vector<int> tris{0, 2, 1, 1, 2, 3};
  const platform::NavMeshSettings settings;
  const uint64_t key = platform::NavMeshKey(verts, tris, settings);
  EXPECT_EQ(platform::NavMeshKey(verts, tris, settings), key);
  for (size_t i = 0; i < verts.size(); ++i) {
    auto moved = verts;
    // Moves one coordinate by the smallest step a float allows. All values are 0 or 1, so heading
    // for 2 changes each of them.
    moved[i] = std::nextafter(moved[i], 2.0f);
    EXPECT_NE(platform::NavMeshKey(moved, tris, settings), key) << "vertex value " << i;
  }
  // The first triangle has the same corners in the opposite winding, so the order of the indices
  // matters too.
  EXPECT_NE(platform::NavMeshKey(verts, {0, 1, 2, 1, 2, 3}, settings), key);
  auto climb = settings;
  climb.agentClimb += 0.01f;
  EXPECT_NE(platform::NavMeshKey(verts, tris, climb), key);
  // Settings the build limits to the same values make the same mesh.
  auto steep = settings, steeper = settings;
  // 89 and 120 end at the same limit, so the key has to be taken from the limited settings and not
  // from the raw ones.
  steep.agentSlope = 89;
  steeper.agentSlope = 120;
  EXPECT_EQ(platform::NavMeshKey(verts, tris, steep), platform::NavMeshKey(verts, tris, steeper));
}

// The tile of a sound file with one of its fields changed, hashed again so
// that only the tile's own checks can refuse it.
std::string WithTile(const std::string& file, void (*change)(std::string& tile)) {
  platform::BakedNavMesh baked;
  EXPECT_TRUE(platform::DecodeBakedNavMesh(file, baked).ok());
  change(baked.tile);
  return platform::EncodeBakedNavMesh(baked);
}

// Overwrites sizeof(T) bytes at a byte offset. Copying avoids any need for alignment within the
// string. The caller picks T to match the field's width and keeps the range inside the tile, as
// nothing is checked here.
template <class T>
void Poke(std::string& tile, size_t at, T value) {
  std::memcpy(tile.data() + at, &value, sizeof value);
}

TEST_F(BakedAssets, ADamagedFileIsRebuiltFromTheColliders) {
  const std::string good = Bake(Room());
  // The edits below reach byte 100, so a shorter file would make them meaningless.
  ASSERT_GT(good.size(), 200u);
  // The byte edits follow the file layout: a 48 byte header with the format at 8, hash bytes at 24
  // and the tile size at 36, then the payload. A changed layout has to move these offsets too. The
  // four byte strings carry an explicit length because they may hold zeros, which would otherwise
  // end them early. The WithTile rows keep a matching hash and damage the Detour header inside the
  // tile.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"the header alone", good.substr(0, 48)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"one byte short", good.substr(0, good.size() - 1)},
      {"a byte too many", good + "x"},
      {"another magic", "X" + good.substr(1)},
      {"another format", good.substr(0, 8) + std::string("\x09\0\0\0", 4) + good.substr(12)},
      {"a tile size of 4 GiB", good.substr(0, 36) + std::string("\xff\xff\xff\xff", 4) + good.substr(40)},
      {"a flipped payload byte",
       good.substr(0, 100) + static_cast<char>(good[100] ^ 0x10) + good.substr(101)},
      {"a flipped hash byte", good.substr(0, 24) + static_cast<char>(good[24] ^ 1) + good.substr(25)},
      {"a tile of another Detour version",
       WithTile(good, [](std::string& t) { Poke<int>(t, offsetof(dtMeshHeader, version), 99); })},
      {"a tile with more polygons than it holds",
       WithTile(good, [](std::string& t) { Poke<int>(t, offsetof(dtMeshHeader, polyCount), 100000); })},
      {"a tile whose vertex count overruns it",
       WithTile(good, [](std::string& t) { Poke<int>(t, offsetof(dtMeshHeader, vertCount), 1 << 20); })},
      {"a negative link count",
       WithTile(good, [](std::string& t) { Poke<int>(t, offsetof(dtMeshHeader, maxLinkCount), -5); })},
  };
  // One reference serves all cases, because the scene stays the same and only the file differs.
  TestEngine built;
  built.Load(Room());
  ASSERT_TRUE(Mesh(built).Build().ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBaked(c.bytes);
    TestEngine loaded;
    loaded.Load(Room());
    EXPECT_EQ(Mesh(loaded).source(), NavMesh::Source::kBuilt);
    EXPECT_FALSE(Mesh(loaded).bakedStatus().ok());
    ExpectSameMesh(loaded, built);
  }
}

// Indices inside the tile that point outside it are refused even when the
// file's sizes and hash are right.
TEST(BakedNavMeshTest, TileIndicesOutsideTheTileAreRefused) {
  TestEngine te;
  te.Load(Room());
  const std::string good = Mesh(te).BakedBytes();
  platform::BakedNavMesh baked;
  ASSERT_TRUE(platform::DecodeBakedNavMesh(good, baked).ok());
  dtMeshHeader h;
  // The tile begins with Detour's header as a plain struct. It is copied out because string data
  // need not be aligned for it.
  std::memcpy(&h, baked.tile.data(), sizeof h);
  ASSERT_GT(h.polyCount, 0);
  // Detour pads each section to four bytes: adding 3 and clearing the low two bits turns 101 into
  // 104 and leaves 100 alone. The vertices follow the header.
  const size_t vertsAt = (sizeof(dtMeshHeader) + 3) & ~size_t{3};
  // The polygons come after the vertices, which take three floats each: 10 vertices are 120 bytes
  // and need no padding.
  const size_t polysAt = vertsAt + ((sizeof(float) * 3 * static_cast<size_t>(h.vertCount) + 3) & ~size_t{3});
  // Both values are the first ones out of range. Vertex indices run from 0 to vertCount - 1.
  // Neighbours are stored as index plus one, with 0 for none, so polyCount is still valid and
  // polyCount + 1 is not.
  const struct {
    const char* what;
    size_t at;
    unsigned short value;
  } cases[] = {
      {"a polygon vertex past the last", polysAt + offsetof(dtPoly, verts),
       static_cast<unsigned short>(h.vertCount)},
      {"a neighbour past the last polygon", polysAt + offsetof(dtPoly, neis),
       static_cast<unsigned short>(h.polyCount + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy per case keeps the damage of one row out of the next.
    platform::BakedNavMesh bad = baked;
    Poke(bad.tile, c.at, c.value);
    platform::BakedNavMesh out;
    EXPECT_FALSE(platform::DecodeBakedNavMesh(platform::EncodeBakedNavMesh(bad), out).ok());
  }
  platform::BakedNavMesh out;
  // The untouched tile goes through the same encoding and decoding, so the refusals above come
  // from the changed index and not from the round trip.
  EXPECT_TRUE(platform::DecodeBakedNavMesh(platform::EncodeBakedNavMesh(baked), out).ok());
}

}  // namespace
