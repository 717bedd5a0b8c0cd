// The build's baked navigation meshes: every scene of the assets that has
// a mesh loads it from its baked file, and `creak --bake-navmesh` writes
// the files the build holds and clears out those of scenes without one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/bake_navmesh_command.h"
#include "app/runner.h"
#include "platform/app/assets.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/scene_manager.h"
#include "scenarios/engine/scene_files.h"

namespace {

namespace fs = std::filesystem;
using platform::NavMesh;

// Sets the bake command and the engine's scene loading against each other, with the mesh's
// source() telling whether it came from a file or was built on the spot. One test loads each scene
// the packaged index names, one compares freshly written files with the packaged ones byte for
// byte, and the last bakes a scene given by path and then moves a wall in it. The index is read as
// one name a line with blank lines dropped; a failed read is reported but does not stop the
// caller.
std::vector<std::string> IndexedScenes() {
  std::string index;
  EXPECT_TRUE(platform::ReadAsset(platform::SceneManager::kSceneIndex, index).ok());
  std::vector<std::string> names;
  std::istringstream in(index);
  for (std::string n; std::getline(in, n);)
    if (!n.empty()) names.push_back(n);
  return names;
}

// Binary mode keeps line ends from being translated on platforms that do so. A file that cannot be
// opened gives an empty string, so it differs from any file with content.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BakedNavMeshes, EverySceneWithAMeshLoadsItsBakedFile) {
  int baked = 0;
  for (const std::string& name : IndexedScenes()) {
    SCOPED_TRACE(name);
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    creak::RunOptions o;
    o.headless = true;
    o.dataDir = creak::testing::TestScratchFolder("creak_navbake") + "/data";
    std::string error;
    ASSERT_TRUE(creak::SetupEngine(engine, o, true, false, error)) << error;
    ASSERT_TRUE(engine.scenes().LoadNow(name).ok());
    const NavMesh& mesh = *engine.Get<NavMesh>();
    // Scenes without a mesh are passed over, which is why the count below must reach one:
    // otherwise a run that skipped them all would pass.
    if (mesh.empty()) continue;
    ++baked;
    EXPECT_EQ(mesh.source(), NavMesh::Source::kBaked) << mesh.bakedStatus().message();
  }
  EXPECT_GE(baked, 1) << "the Greybox level has a mesh";
}

TEST(BakedNavMeshes, TheBakeCommandWritesTheBuildsFilesAndRemovesStaleOnes) {
  const std::string dir = creak::testing::TestScratchFolder("creak_navbake") + "/navmesh";
  fs::create_directories(dir);
  // The unnamed stream closes at the end of its statement, so the file is complete on disk before
  // the command looks at the folder.
  std::ofstream(dir + "/Gone.bin") << "a scene that is no more";
  std::ofstream(dir + "/notes.txt") << "not a mesh";
  std::ostringstream out, err;
  ASSERT_EQ(creak::BakeNavMeshes(dir, "", out, err), 0) << err.str();
  EXPECT_FALSE(fs::exists(dir + "/Gone.bin"));
  EXPECT_TRUE(fs::exists(dir + "/notes.txt"));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".bin") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes(platform::AssetPath("navmesh/" + name)))
        << "the build's file is the command's";
  }
  EXPECT_GE(files, 1);
}

// A level kept outside the package: baked beside its file, loaded from
// there by path, and built again once its walls move.
TEST(BakedNavMeshes, ASceneGivenByPathUsesTheMeshBakedBesideIt) {
  const std::string dir = creak::testing::TestScratchFolder("creak_navbake");
  // The wall's x is the one thing that differs between two texts, so a change of source can come
  // only from the moved wall.
  auto scene = [](float wallX) {
    return R"({"scene": "Yard", "objects": [
      {"id": "floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}]},
      {"id": "wall", "position": [)" +
           std::to_string(wallX) +
           R"(, 1, 0], "components": [{"type": "BoxCollider", "size": [0.2, 2, 6]}]}]})";
  };
  std::ofstream(dir + "/yard.json") << scene(1);
  std::ostringstream out, err;
  ASSERT_EQ(creak::BakeNavMeshes(dir + "/navmesh", dir + "/yard.json", out, err), 0) << err.str();
  ASSERT_TRUE(fs::exists(dir + "/navmesh/Yard.bin"));

  auto load = [&](float wallX) {
    // load(1) writes the same text again after the bake, and the baked mesh must still be taken:
    // the content counts, not which file was written last.
    std::ofstream(dir + "/yard.json") << scene(wallX);
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    creak::RunOptions o;
    o.dataDir = dir + "/data";
    std::string error;
    EXPECT_TRUE(creak::SetupEngine(engine, o, true, false, error)) << error;
    EXPECT_TRUE(engine.scenes().LoadNow(dir + "/yard.json").ok());
    return engine.Get<NavMesh>()->source();
  };
  EXPECT_EQ(load(1), NavMesh::Source::kBaked);
  // Yard.bin still lies in the folder here, baked for a wall at 1, so finding the file is not
  // enough to use it.
  EXPECT_EQ(load(1.5f), NavMesh::Source::kBuilt);
}

}  // namespace
