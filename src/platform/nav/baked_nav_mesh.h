#pragma once
// Baked navigation meshes: the file a build step writes for every scene
// with walkable geometry (assets navmesh/NAME.bin) and the key that says
// which geometry it was made from.
//
// The key is a 64-bit hash of the triangles of the static colliders that
// feed the mesh (vertex positions bit for bit, triangle indices), the build
// settings (as limited by NavMeshSettings::Limited), the Recast/Detour
// version the game is built with and the version of the mesh builder
// (kNavBuilderVersion). A scene whose key differs from its file's has
// changed since the bake, and its mesh is built again at load.
//
// File layout (little-endian, as every target of the game is):
//   char[8]  magic "CRKNAVM" and a zero
//   u32      format version (kBakedNavFormat), u32 header size (48)
//   u64      key, u64 hash of the payload
//   u32      polygon count, u32 tile size in bytes, u32 outline lines,
//   u32      zero
//   payload: the Detour tile (tile size bytes), then per outline line its
//            two end points as six floats.
// Decoding checks every size, the magic, the versions, the payload hash
// and the tile's own counts and indices, so a truncated or damaged file is
// refused, never used.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"
#include "platform/math/vec.h"

namespace platform {

struct NavMeshSettings;

/// Bump whenever the mesh build (its Recast configuration or steps)
/// changes, so that every baked file made before reads as stale.
constexpr uint32_t kNavBuilderVersion = 1;
constexpr uint32_t kBakedNavFormat = 1;
/// Larger tiles are refused (a house level's is well under 1 MiB).
constexpr uint32_t kMaxBakedTileBytes = 64u << 20;

struct BakedNavMesh {
  uint64_t key = 0;
  int polygons = 0;
  std::string tile;         // the Detour tile data
  std::vector<Vec3> lines;  // outline: pairs of end points
};

/// The key of a mesh built from `verts` (x, y, z per vertex) and `tris`
/// (three vertex indices per triangle) with `settings`.
uint64_t NavMeshKey(const std::vector<float>& verts, const std::vector<int>& tris,
                    const NavMeshSettings& settings);

std::string EncodeBakedNavMesh(const BakedNavMesh& mesh);
/// Reads and checks a baked file; an error says what is wrong with it.
[[nodiscard]] Status DecodeBakedNavMesh(std::string_view bytes, BakedNavMesh& out);

}  // namespace platform
