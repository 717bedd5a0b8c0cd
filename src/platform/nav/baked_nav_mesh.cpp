/*
 * Computes the key that ties a navigation mesh to its geometry, and writes and reads the baked
 * file. Encoding puts a 48-byte header before the tile and its outline points; decoding walks the
 * same layout, checking sizes first, then the payload hash, then the tile's inner structure, and
 * fills the result only once all have passed. The key is merely carried along, so comparing it
 * with a fresh NavMeshKey is up to the caller. The byte offsets in the decoder must change
 * together with the order of writes in the encoder.
 */
#include "platform/nav/baked_nav_mesh.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <limits>

#include "platform/nav/nav_mesh.h"

#ifndef CREAK_RECAST_VERSION
// This text goes into every key, so meshes go stale with a Recast change only if the build defines
// it.
#define CREAK_RECAST_VERSION "unknown"
#endif

namespace platform {

namespace {

constexpr char kMagic[8] = {'C', 'R', 'K', 'N', 'A', 'V', 'M', 0};
// 8 bytes of magic, two u32, two u64 and four u32: 8 + 8 + 16 + 16 = 48.
constexpr size_t kHeaderSize = 48;

// FNV-1a, 64 bits: stable across machines and compilers.
class Hash {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  void Value(const T& v) {
    // Hashes the raw object bytes, so T must have a fixed width and no padding for keys to match
    // between builds.
    Bytes(&v, sizeof v);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

uint64_t HashOf(std::string_view bytes) {
  Hash h;
  h.Bytes(bytes.data(), bytes.size());
  return h.value();
}

void PutU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
void PutU64(std::string& out, uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
template <class T>
T Get(std::string_view bytes, size_t at) {
  T v;
  // Copying avoids a misaligned read, since the view may start at any address. There is no bounds
  // check here; callers establish the size first.
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

// Rounds up to a multiple of 4, as Detour lays out its tile sections: 48 stays 48 and 49 becomes
// 52.
constexpr size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// The tile's counts match its size, and every index in it points inside
// it, so Detour's queries never read outside the data.
Status CheckTile(std::string_view tile, int expectedPolygons) {
  if (tile.size() < sizeof(dtMeshHeader)) return Status::Error("tile shorter than its header");
  const auto h = Get<dtMeshHeader>(tile, 0);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return Status::Error("tile of another Detour format");
  constexpr int kMaxCount = 1 << 24;
  // Bounding the counts comes before the offset sums, which a negative or huge count would upset.
  for (int c : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
    if (c < 0 || c > kMaxCount) return Status::Error("tile counts out of range");
  // Polygons store vertex indices as 16-bit numbers, hence the vertex limit. Off-mesh connections
  // are not accepted, so their base must equal the polygon count.
  if (h.polyCount != expectedPolygons || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount ||
      h.detailMeshCount != h.polyCount || h.vertCount > 0xffff)
    return Status::Error("tile counts do not agree");
  const auto n = [](int c) { return static_cast<size_t>(c); };
  // Sections follow one another in Detour's own order, so each offset is the previous one plus its
  // padded size. The final sum must equal the tile size exactly, which lets the loops below read
  // by index.
  const size_t vertsAt = Align4(sizeof(dtMeshHeader));
  const size_t polysAt = vertsAt + Align4(sizeof(float) * 3 * n(h.vertCount));
  const size_t linksAt = polysAt + Align4(sizeof(dtPoly) * n(h.polyCount));
  const size_t detailAt = linksAt + Align4(sizeof(dtLink) * n(h.maxLinkCount));
  const size_t detailVertsAt = detailAt + Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount));
  const size_t detailTrisAt = detailVertsAt + Align4(sizeof(float) * 3 * n(h.detailVertCount));
  const size_t bvAt = detailTrisAt + Align4(4 * n(h.detailTriCount));
  const size_t end = bvAt + Align4(sizeof(dtBVNode) * n(h.bvNodeCount));
  if (end != tile.size()) return Status::Error("tile size does not match its counts");

  for (int i = 0; i < h.polyCount; ++i) {
    const auto poly = Get<dtPoly>(tile, polysAt + sizeof(dtPoly) * n(i));
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND)
      return Status::Error("tile polygon malformed");
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return Status::Error("tile polygon vertex out of range");
      const unsigned short nei = poly.neis[j];
      // Neighbour numbers start at 1 and 0 means none, so a value equal to polyCount is still
      // valid. Values with DT_EXT_LINK mark tile borders and hold no polygon number.
      if (!(nei & DT_EXT_LINK) && nei > h.polyCount) return Status::Error("tile neighbour out of range");
    }
    const auto d = Get<dtPolyDetail>(tile, detailAt + sizeof(dtPolyDetail) * n(i));
    // Widening to size_t first keeps base plus count from wrapping in 32 bits.
    if (size_t{d.vertBase} + d.vertCount > n(h.detailVertCount) ||
        size_t{d.triBase} + d.triCount > n(h.detailTriCount))
      return Status::Error("tile detail mesh out of range");
    for (int t = 0; t < d.triCount; ++t)
      for (int k = 0; k < 3; ++k) {
        const auto v = static_cast<unsigned char>(tile[detailTrisAt + (size_t{d.triBase} + n(t)) * 4 + n(k)]);
        // Indices below poly.vertCount name the polygon's own corners and higher ones its extra
        // detail vertices: 4 corners and 2 extras allow 0 to 5. The fourth byte of each triangle
        // holds flags and is not an index.
        if (v >= poly.vertCount + d.vertCount) return Status::Error("tile detail triangle out of range");
      }
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const auto node = Get<dtBVNode>(tile, bvAt + sizeof(dtBVNode) * n(i));
    // A leaf holds a polygon index, an inner node the negated number of nodes to skip. A skip may
    // reach the end but not pass it: with 7 nodes, node 2 may skip at most 5. Negating as long
    // long also copes with the smallest int.
    if (node.i >= h.polyCount || (node.i < 0 && -static_cast<long long>(node.i) > h.bvNodeCount - i))
      return Status::Error("tile search tree out of range");
  }
  return Status::Ok();
}

}  // namespace

uint64_t NavMeshKey(const std::vector<float>& verts, const std::vector<int>& tris,
                    const NavMeshSettings& given) {
  // Limiting first gives settings that end up the same after limiting the same key.
  const NavMeshSettings s = given.Limited();
  Hash h;
  h.Value(kNavBuilderVersion);
  h.Value(static_cast<int32_t>(DT_NAVMESH_VERSION));
  h.Bytes(CREAK_RECAST_VERSION, sizeof CREAK_RECAST_VERSION);
  for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight})
    h.Value(f);
  // Each length goes in before its array, so moving bytes from one array to the other changes the
  // key. Floats are compared by their bits, so 0 and -0 give different keys.
  h.Value(static_cast<uint64_t>(verts.size()));
  h.Bytes(verts.data(), verts.size() * sizeof(float));
  h.Value(static_cast<uint64_t>(tris.size()));
  h.Bytes(tris.data(), tris.size() * sizeof(int));
  return h.value();
}

std::string EncodeBakedNavMesh(const BakedNavMesh& mesh) {
  // The payload is built first because its hash stands in the header before it. lines must hold an
  // even number of points, since only whole pairs are counted.
  std::string payload = mesh.tile;
  for (Vec3 p : mesh.lines)
    for (float f : {p.x, p.y, p.z}) payload.append(reinterpret_cast<const char*>(&f), sizeof f);
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, kBakedNavFormat);
  PutU32(out, static_cast<uint32_t>(kHeaderSize));
  PutU64(out, mesh.key);
  PutU64(out, HashOf(payload));
  PutU32(out, static_cast<uint32_t>(mesh.polygons));
  PutU32(out, static_cast<uint32_t>(mesh.tile.size()));
  PutU32(out, static_cast<uint32_t>(mesh.lines.size() / 2));
  PutU32(out, 0);
  return out + payload;
}

Status DecodeBakedNavMesh(std::string_view bytes, BakedNavMesh& out) {
  if (bytes.size() < kHeaderSize) return Status::Error("shorter than its header");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return Status::Error("not a baked navigation mesh");
  if (Get<uint32_t>(bytes, 8) != kBakedNavFormat || Get<uint32_t>(bytes, 12) != kHeaderSize)
    return Status::Error("baked by another version");
  const auto polygons = Get<uint32_t>(bytes, 32);
  const auto tileSize = Get<uint32_t>(bytes, 36);
  const auto lineCount = Get<uint32_t>(bytes, 40);
  // These limits are applied before the sizes are added up and before polygons is cast to int.
  // Each line takes 24 bytes, two points of three floats.
  if (tileSize > kMaxBakedTileBytes || lineCount > kMaxBakedTileBytes / 24 ||
      polygons > static_cast<uint32_t>(std::numeric_limits<int>::max()))
    return Status::Error("sizes out of range");
  const size_t payloadSize = size_t{tileSize} + size_t{lineCount} * 24;
  // The match must be exact: a 1000-byte tile with 2 lines needs 48 + 1000 + 48 = 1096 bytes.
  if (bytes.size() != kHeaderSize + payloadSize) return Status::Error("truncated or too long");
  const std::string_view payload = bytes.substr(kHeaderSize);
  if (HashOf(payload) != Get<uint64_t>(bytes, 24)) return Status::Error("damaged (its hash does not match)");
  const std::string_view tile = payload.substr(0, tileSize);
  // A matching hash shows only that the bytes are as they were encoded; this checks that they form
  // a usable tile. out is still untouched if it fails.
  if (Status s = CheckTile(tile, static_cast<int>(polygons)); !s.ok()) return s;
  out.key = Get<uint64_t>(bytes, 16);
  out.polygons = static_cast<int>(polygons);
  out.tile.assign(tile);
  out.lines.resize(size_t{lineCount} * 2);
  for (size_t i = 0; i < out.lines.size(); ++i) {
    const size_t at = tileSize + i * 12;
    out.lines[i] = {Get<float>(payload, at), Get<float>(payload, at + 4), Get<float>(payload, at + 8)};
  }
  return Status::Ok();
}

}  // namespace platform
