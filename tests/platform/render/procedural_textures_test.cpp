// The surface patterns: every name loads from a scene and dumps back, an
// unknown one is refused naming the ones there are, and each pattern tiles
// without a visible seam.

#include "platform/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

const char* const kNames[] = {"none",        "checker", "planks", "noise", "tiles",  "wallpaper",
                              "floorboards", "plaster", "wood",   "brick", "carpet", "metal"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == platform::kTextureKindCount);

std::string SceneWithTexture(const std::string& texture) {
  return R"({"scene": "T", "objects": [{"id": "wall", "components": [{"type": "MeshRenderer", "texture": )" +
         texture + "}]}]}";
}

TEST(ProceduralTextures, EveryNameLoadsAndDumpsBack) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    auto engine = MakeDrawingEngine();
    ASSERT_TRUE(engine->scenes().LoadFromText(SceneWithTexture(std::string("\"") + name + "\""), "t").ok());
    auto* m = engine->FindById("wall")->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->typeInfo()->Dump(*m).Find("texture")->AsString(), name);
  }
}

TEST(ProceduralTextures, AnUnknownNameIsRefusedWithTheNamesThereAre) {
  auto engine = MakeDrawingEngine();
  platform::Status s = engine->scenes().LoadFromText(SceneWithTexture("\"marble\""), "t");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find("marble"), std::string::npos) << s.message();
  for (const char* name : kNames) EXPECT_NE(s.message().find(name), std::string::npos) << name;
}

// Mean colour step (0..255) between neighbouring columns x and x + 1
// (wrapping), or rows when `rows`.
double MeanStep(const std::vector<uint8_t>& px, int x, bool rows) {
  const int n = platform::kTextureSize;
  double sum = 0;
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) {
      int a = rows ? (x * n + i) : (i * n + x);
      int b = rows ? (((x + 1) % n) * n + i) : (i * n + (x + 1) % n);
      sum += std::abs(px[static_cast<size_t>(a) * 4 + c] - px[static_cast<size_t>(b) * 4 + c]);
    }
  return sum / (n * 3);
}

// The step across the texture's edge is no larger than the largest step
// inside it (the pattern's own edges: joints, grout, checks): a pattern
// that does not wrap shows a line at every repeat.
TEST(ProceduralTextures, EachPatternTilesWithoutASeam) {
  const int n = platform::kTextureSize;
  for (int k = 0; k < platform::kTextureKindCount; ++k) {
    auto kind = static_cast<platform::TextureKind>(k);
    SCOPED_TRACE(platform::TextureKindName(kind));
    std::vector<uint8_t> px = platform::BuildTexture(kind);
    ASSERT_EQ(px.size(), static_cast<size_t>(n) * n * 4);
    for (bool rows : {false, true}) {
      double largest = 0;
      for (int x = 0; x < n - 1; ++x) largest = std::max(largest, MeanStep(px, x, rows));
      EXPECT_LE(MeanStep(px, n - 1, rows), largest + 0.5) << (rows ? "top to bottom" : "left to right");
    }
  }
}

TEST(ProceduralTextures, EachNewPatternIsAPatternAndUnlikeTheOthers) {
  std::vector<std::vector<uint8_t>> all;
  for (int k = 0; k < platform::kTextureKindCount; ++k)
    all.push_back(platform::BuildTexture(static_cast<platform::TextureKind>(k)));
  for (int k = 1; k < platform::kTextureKindCount; ++k) {
    SCOPED_TRACE(kNames[k]);
    uint8_t lo = 255, hi = 0;
    for (size_t i = 0; i < all[k].size(); i += 4) lo = std::min(lo, all[k][i]), hi = std::max(hi, all[k][i]);
    EXPECT_GT(hi - lo, 20) << "a flat texture";
    for (int j = 0; j < k; ++j) EXPECT_NE(all[k], all[static_cast<size_t>(j)]) << kNames[j];
  }
}

}  // namespace
}  // namespace creak::testing
