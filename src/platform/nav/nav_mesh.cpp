/*
 * Turns a scene's static colliders into a polygon mesh with Recast, and answers nearest-point,
 * path and sliding queries on it with Detour. On scene load the mesh comes from a baked file whose
 * key matches the scene's geometry and settings, or else from a fresh build. Both routes end in
 * Impl::Init, which makes the Detour mesh and query from one block of tile bytes. Polygon
 * references and remembered nearest-point answers hold for one mesh alone, so replacing or
 * clearing it resets them and raises the generation count. Agents register themselves by pointer,
 * are placed once the mesh is loaded, and are moved after each update.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/app/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/number_check.h"
#include "platform/nav/baked_nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_ignore.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

// A longer path is cut at this many polygons. Plan still succeeds then, and the corners lead to
// the last polygon that fitted.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kMaxQueryNodes = 4096;
const Vec3 kTargetExtents{4, 8, 4};  // search box for a path's target
constexpr int kMaxGridCells = 4000;  // per side; larger scenes get coarser cells
// The query filter accepts only polygons with at least one flag set, so this must not be zero.
constexpr unsigned short kWalkableFlag = 1;
constexpr Color kOutlineColor{0.2f, 0.7f, 1.0f, 1};  // the debug overlay's polygon edges
// Nearest-polygon answers kept before the store is emptied and starts over.
constexpr size_t kMaxKeptNearest = 4096;

// A nearest-polygon question: the point and the search box's half extents,
// compared bit for bit (the answer is a pure function of them and the mesh).
struct NearestQuestion {
  // Comparing bits makes 0.0 and -0.0 different questions, which costs only a second entry, and
  // lets a NaN match itself, which float equality would not.
  uint32_t bits[6];
  NearestQuestion(Vec3 point, Vec3 half) {
    const float v[6] = {point.x, point.y, point.z, half.x, half.y, half.z};
    std::memcpy(bits, v, sizeof bits);
  }
  bool operator==(const NearestQuestion& o) const { return std::memcmp(bits, o.bits, sizeof bits) == 0; }
};

struct NearestQuestionHash {
  // Reads the same words operator== compares, so equal questions land in the same bucket. It mixes
  // in a whole 32-bit word per step instead of a byte.
  size_t operator()(const NearestQuestion& q) const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the six words
    for (uint32_t w : q.bits) h = (h ^ w) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

void Copy(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// Keeps the first error Recast reports for the build status.
class BuildContext : public rcContext {
 public:
  // The constructor argument turns on both logging and timing. Logging has to stay on or doLog is
  // never called; the timers are not needed.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string error;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Later errors are dropped, so the status names the first cause. A negative length would
    // become a huge size_t, hence the max.
    if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<size_t>(std::max(len, 0)));
  }
};

// The walk starts at the collider's own object and climbs to the root, so one Rigidbody or
// NavMeshIgnore on a parent takes out the colliders of its whole subtree.
bool ExcludedFromMesh(const Collider& c) {
  if (c.isTrigger || !c.isActiveAndEnabled()) return true;
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (o.GetComponent<Rigidbody>() || o.GetComponent<CharacterController>() ||
        o.GetComponent<NavMeshAgent>() || o.GetComponent<NavMeshIgnore>())
      return true;
  }
  return false;
}

// Zero counts as missing: a scene with navAgentClimb 0 gets the default 0.4, not a climb of zero.
float ReadSetting(const Value& settings, const char* key, float fallback) {
  const Value* v = settings.Find(key);
  if (!v || !v->IsNumber()) return fallback;
  std::optional<float> f = FiniteFloat(v->AsNumber());
  return f && *f > 0 ? *f : fallback;
}

// Finite values are clamped and the others replaced: with slope limits of 0 to 89, a slope of 120
// becomes 89 while infinity becomes the default 45.
float Within(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Voxel counts from sizes, clamped before the conversion to int.
int Cells(double v, int lo, int hi) {
  // True only for NaN, which clamp would pass through and whose conversion to int is undefined.
  if (!(v == v)) return lo;
  return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

constexpr int kMaxSpanCells = 8000;  // a column's height in cells (Recast keeps 13 bits)

}  // namespace

NavMeshSettings NavMeshSettings::FromScene(const Value& s) {
  NavMeshSettings out;
  out.agentRadius = ReadSetting(s, "navAgentRadius", out.agentRadius);
  out.agentHeight = ReadSetting(s, "navAgentHeight", out.agentHeight);
  out.agentClimb = ReadSetting(s, "navAgentClimb", out.agentClimb);
  out.agentSlope = ReadSetting(s, "navAgentSlope", out.agentSlope);
  out.cellSize = ReadSetting(s, "navCellSize", out.cellSize);
  out.cellHeight = ReadSetting(s, "navCellHeight", out.cellHeight);
  return out;
}

// `d` supplies the defaults for non-finite values. The lower limit of the cell sizes is above zero
// because Build divides by them.
NavMeshSettings NavMeshSettings::Limited() const {
  NavMeshSettings d, out;
  out.agentRadius = Within(agentRadius, 0.0f, 100.0f, d.agentRadius);
  out.agentHeight = Within(agentHeight, 0.0f, 100.0f, d.agentHeight);
  out.agentClimb = Within(agentClimb, 0.0f, 100.0f, d.agentClimb);
  out.agentSlope = Within(agentSlope, 0.0f, 89.0f, d.agentSlope);
  out.cellSize = Within(cellSize, 0.01f, 10.0f, d.cellSize);
  out.cellHeight = Within(cellHeight, 0.01f, 10.0f, d.cellHeight);
  return out;
}

// Owns the Detour objects and what was derived from them. After Init or Reset, mesh and query are
// either both set or both null, so callers may test either one.
struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  int polygons = 0;
  std::vector<DebugLine> outline;  // polygon edges, world space
  // Detour writes links into the buffer it is given, so these bytes are a separate copy. Baking
  // the linked buffer would store run-time state.
  std::string tile;                // the tile as made, before Detour links it (for baking)
  uint64_t key = 0;                // of the geometry and settings it was made from
  // Answers of Nearest for the current mesh: agents standing still and
  // enemies chasing the same player ask the same question frame after frame.
  struct NearestAnswer {
    bool found = false;
    dtPolyRef ref = 0;
    Vec3 point;
  };
  // Mutable because Nearest is const yet records its answers here, so even const queries change
  // shared state. Has to be cleared with the mesh, since the stored polygon references mean
  // nothing on another one.
  mutable std::unordered_map<NearestQuestion, NearestAnswer, NearestQuestionHash> kept;

  Impl() {
    // Any flag admits a polygon and none excludes it; Build gives its polygons kWalkableFlag for
    // this reason.
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
  }
  ~Impl() { Reset(); }

  // The query points into the mesh, so it is freed first. Both Detour free functions accept null,
  // which lets Init call this when it is only half done.
  void Reset() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    kept.clear();
    polygons = 0;
    outline.clear();
    tile.clear();
    key = 0;
  }

  // Detour's mesh and query over a copy of `tileData`; false (and reset)
  // when Detour refuses it.
  bool Init(const std::string& tileData) {
    // The mesh frees this buffer itself with dtFree (DT_TILE_FREE_DATA), so it must come from
    // dtAlloc and cannot be the string's own memory.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tileData.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, tileData.data(), tileData.size());
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(tileData.size()), DT_TILE_FREE_DATA))) {
      // A failed init has not taken over the buffer, so it is freed here. Once init succeeds the
      // mesh owns it, and the branch below must leave it to Reset.
      dtFree(data);
      Reset();
      return false;
    }
    kept.clear();
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kMaxQueryNodes))) {
      Reset();
      return false;
    }
    tile = tileData;
    return true;
  }

  // Owners of the intermediate Recast data of one build.
  struct Scratch {
    // The destructor frees all five on each return path of Build, so a failing step needs no
    // cleanup of its own.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~Scratch() {
      rcFreeHeightField(solid);
      rcFreeCompactHeightfield(chf);
      rcFreeContourSet(contours);
      rcFreePolyMesh(pmesh);
      rcFreePolyMeshDetail(dmesh);
    }
  };

  // Takes flat x, y, z triples and three vertex indices per triangle. The triangles become voxels,
  // then regions, contours and polygons, and finally a Detour tile for Init. Each step reads the
  // result of the one before, so their order is fixed. Reset comes first, so an error leaves the
  // mesh empty and not the previous one in place.
  Status Build(const std::vector<float>& verts, const std::vector<int>& tris, const NavMeshSettings& given) {
    Reset();
    const NavMeshSettings s = given.Limited();
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    if (ntris == 0) return Status::Error("no static colliders to walk on");

    rcConfig cfg{};
    // Bounds of the vertices in use (others may lie anywhere).
    for (int k = 0; k < 3; ++k) {
      // Starting inside out makes the first vertex replace both bounds.
      cfg.bmin[k] = std::numeric_limits<float>::max();
      cfg.bmax[k] = -std::numeric_limits<float>::max();
    }
    for (int index : tris)
      for (int k = 0; k < 3; ++k) {
        cfg.bmin[k] = std::min(cfg.bmin[k], verts[static_cast<size_t>(index) * 3 + static_cast<size_t>(k)]);
        cfg.bmax[k] = std::max(cfg.bmax[k], verts[static_cast<size_t>(index) * 3 + static_cast<size_t>(k)]);
      }
    // Bounds near both ends of the float range, say -3e38 and 3e38, differ by infinity. The
    // negated test refuses that, and NaN as well.
    if (!(cfg.bmax[0] - cfg.bmin[0] <= std::numeric_limits<float>::max()) ||
        !(cfg.bmax[1] - cfg.bmin[1] <= std::numeric_limits<float>::max()) ||
        !(cfg.bmax[2] - cfg.bmin[2] <= std::numeric_limits<float>::max()))
      return Status::Error("static colliders lie too far apart for a navigation mesh");

    cfg.cs = s.cellSize;
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // Coarsens the cells of wide scenes: 1000 units across gives 1000 / 4000 = 0.25, which
    // replaces a cell size of 0.15.
    cfg.cs = std::max(cfg.cs, extent / kMaxGridCells);
    // Flat, thin or long narrow geometry still gets a grid of at least one
    // cell a side.
    for (int axis : {0, 2})
      if (!(cfg.bmax[axis] - cfg.bmin[axis] >= cfg.cs)) {
        // With 0.15 cells, a wall 0.1 thick grows by 0.15 on both sides to 0.4, which makes three
        // cells.
        cfg.bmin[axis] -= cfg.cs;
        cfg.bmax[axis] += cfg.cs;
      }
    // The same idea for height: at 0.05 per cell, scenes up to 400 units tall keep their cell
    // height, and one of 800 gets 0.1.
    cfg.ch = std::max(s.cellHeight, (cfg.bmax[1] - cfg.bmin[1]) / kMaxSpanCells);
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never lets the agent
    // through where its real size would not fit. The defaults give 36, 8 and 2 cells. Recast needs
    // a walkable height of at least 3.
    cfg.walkableHeight = Cells(std::ceil(static_cast<double>(s.agentHeight) / cfg.ch), 3, kMaxSpanCells);
    cfg.walkableClimb = Cells(std::floor(static_cast<double>(s.agentClimb) / cfg.ch), 0, kMaxSpanCells);
    cfg.walkableRadius = Cells(std::ceil(static_cast<double>(s.agentRadius) / cfg.cs), 0, kMaxGridCells);
    // Twelve world units in cells, fraction dropped. When cells are larger than 12 units this is
    // 0, which Recast takes as no limit on edge length.
    cfg.maxEdgeLen = Cells(12.0 / cfg.cs, 0, kMaxGridCells);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, so their real size follows the cell size. At 0.15, isolated regions
    // under 1.44 square units are dropped, and those under 9 are merged into a neighbour where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices per polygon that Detour's tile format takes.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Surface heights round up to the next voxel boundary; lifting the grid
    // a hair keeps surfaces that lie on a boundary (floors at whole
    // multiples of the cell height) from rounding up by a whole cell.
    cfg.bmin[1] += cfg.ch * 0.01f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Far from the origin, adding a cell can be lost to float rounding. Near 1e9 neighbouring
    // floats are 64 apart, so widening by 0.15 changes nothing and a flat side still has no cells.
    if (cfg.width < 1 || cfg.height < 1)
      return Status::Error("static colliders lie too far from the origin for a navigation mesh");

    BuildContext ctx;
    Scratch b;
    auto fail = [&](const char* step) {
      return Status::Error(std::string("navigation mesh build failed at ") + step +
                           (ctx.error.empty() ? "" : ": " + ctx.error));
    };
    if (!rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return fail("the height field");
    // Zero is Recast's unwalkable area. Only triangles within the slope limit are marked walkable,
    // but the steep ones are rasterised too, so they still block the way.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *b.solid,
                              cfg.walkableClimb))
      return fail("rasterising");
    // The filters change the solid field, so they run before it is compacted. This one makes low
    // obstacles such as kerbs walkable and could undo the ledge filter's work, so it goes first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf))
      return fail("the compact height field");
    // Pulls the walkable area back from walls and drops by the agent's radius. Paths can then
    // treat the agent as a point, and corners may touch the mesh's edge.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return fail("eroding");
    // The region step grows its regions from these distances, so it cannot run without them.
    if (!rcBuildDistanceField(&ctx, *b.chf)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    if (!rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
      return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.pmesh)) return fail("polygons");
    // Recast does not treat an empty result as an error, so it is caught here with its own
    // message.
    if (b.pmesh->npolys == 0) return Status::Error("nothing walkable for the agent size");
    if (!rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *b.dmesh))
      return fail("the detail mesh");
    // Vertex indices are 16 bits wide and 0xffff marks an unused slot, so that value cannot number
    // a real vertex.
    if (b.pmesh->nverts >= 0xffff)
      return Status::Error("navigation mesh too large (more than 65535 vertices)");
    // Recast leaves the flags at zero, and the query filter would refuse such polygons.
    for (int i = 0; i < b.pmesh->npolys; ++i) b.pmesh->flags[i] = kWalkableFlag;

    dtNavMeshCreateParams p{};
    p.verts = b.pmesh->verts;
    p.vertCount = b.pmesh->nverts;
    p.polys = b.pmesh->polys;
    p.polyAreas = b.pmesh->areas;
    p.polyFlags = b.pmesh->flags;
    p.polyCount = b.pmesh->npolys;
    p.nvp = b.pmesh->nvp;
    p.detailMeshes = b.dmesh->meshes;
    p.detailVerts = b.dmesh->verts;
    p.detailVertsCount = b.dmesh->nverts;
    p.detailTris = b.dmesh->tris;
    p.detailTriCount = b.dmesh->ntris;
    // Detour wants these three in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    std::copy(b.pmesh->bmin, b.pmesh->bmin + 3, p.bmin);
    std::copy(b.pmesh->bmax, b.pmesh->bmax + 3, p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("the detour data");
    // Copied out so that a fresh build and a baked file go through the same Init, which allocates
    // its own buffer.
    std::string made(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    dtFree(data);
    if (!Init(made)) return fail("the detour mesh");
    // Set only after Init, because a failing Init resets these fields.
    polygons = b.pmesh->npolys;
    BuildOutline(*b.pmesh);
    return Status::Ok();
  }

  // Vertices are stored as cell counts from bmin. With bmin at 0 and cells 0.05 high, a vertex at
  // height 10 is drawn at 11 * 0.05 + 0.05 = 0.6.
  void BuildOutline(const rcPolyMesh& pm) {
    const float lift = pm.ch;  // just above the floor it lies on
    auto vert = [&](int i) {
      const unsigned short* v = &pm.verts[i * 3];
      return Vec3{pm.bmin[0] + v[0] * pm.cs, pm.bmin[1] + (v[1] + 1) * pm.ch + lift,
                  pm.bmin[2] + v[2] * pm.cs};
    };
    for (int i = 0; i < pm.npolys; ++i) {
      // Each polygon takes 2 * nvp entries: its vertex indices, padded with the null index, then
      // the neighbour across each edge.
      const unsigned short* poly = &pm.polys[i * pm.nvp * 2];
      int n = 0;
      while (n < pm.nvp && poly[n] != RC_MESH_NULL_IDX) ++n;
      for (int j = 0; j < n; ++j) {
        int k = (j + 1) % n;
        // Shared edges once: from the lower polygon index.
        unsigned short neighbour = poly[pm.nvp + j];
        // If polygons 2 and 5 share an edge, it is drawn at 2 and skipped at 5. Edges without a
        // neighbour have the high bit set and are always drawn.
        if (!(neighbour & 0x8000) && neighbour != RC_MESH_NULL_IDX && neighbour < i) continue;
        outline.push_back({vert(poly[j]), vert(poly[k]), kOutlineColor});
      }
    }
  }

  // The other lookups go through here. On a miss `out` keeps its value, and the miss is remembered
  // like a hit, so asking again about a point off the mesh costs no search.
  bool Nearest(Vec3 point, Vec3 half, Vec3& out, dtPolyRef& ref) const {
    if (!query) return false;
    const NearestQuestion question(point, half);
    if (auto it = kept.find(question); it != kept.end()) {
      ref = it->second.ref;
      if (it->second.found) out = it->second.point;
      return it->second.found;
    }
    float c[3], e[3], nearest[3];
    Copy(c, point);
    Copy(e, half);
    ref = 0;
    NearestAnswer answer;
    // Detour also reports success when the box holds no polygon, leaving the reference at 0, so
    // both are tested.
    if (dtStatusSucceed(query->findNearestPoly(c, e, &filter, &ref, nearest)) && ref) {
      answer.found = true;
      answer.point = ToVec(nearest);
    }
    answer.ref = ref;
    if (kept.size() >= kMaxKeptNearest) kept.clear();
    kept.emplace(question, answer);
    if (answer.found) out = answer.point;
    return answer.found;
  }

  // Puts the target on the mesh, searches for a polygon path, then reduces it to corners. The
  // corners are cleared even on failure, while `polys` and `targetPoly` are written only on
  // success.
  bool Plan(dtPolyRef startRef, Vec3 start, Vec3 target, std::vector<Vec3>& corners,
            std::vector<PolyRef>* polys, PolyRef* targetPoly) const {
    corners.clear();
    Vec3 endPos;
    dtPolyRef endRef = 0;
    if (!Nearest(target, kTargetExtents, endPos, endRef)) return false;
    float s[3], e[3];
    Copy(s, start);
    Copy(e, endPos);
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    // An unreachable target is not a failure: Detour returns the path to the polygon it found
    // closest, and Straighten recognises this because the last polygon is not endRef.
    dtStatus st = query->findPath(startRef, endRef, s, e, &filter, path, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    if (!Straighten(path, n, start, endRef, endPos, target, corners)) return false;
    if (polys) polys->assign(path, path + n);
    if (targetPoly) *targetPoly = endRef;
    return true;
  }

  // Reuses the polygons of an earlier Plan and redoes only the corners. The caller's vectors
  // change only after the last check has passed, so a false return leaves the old path usable.
  bool Follow(std::vector<PolyRef>& polys, PolyRef targetPoly, dtPolyRef startRef, Vec3 start, Vec3 target,
              std::vector<Vec3>& corners) const {
    Vec3 endPos;
    dtPolyRef endRef = 0;
    // With the target on another polygon, the stored path ends in the wrong place and a new search
    // is needed.
    if (!Nearest(target, kTargetExtents, endPos, endRef) || endRef != targetPoly) return false;
    const auto at = std::find(polys.begin(), polys.end(), static_cast<PolyRef>(startRef));
    if (at == polys.end()) return false;
    // The polygons already passed are dropped: on a path 7, 9, 4, 2 with the agent now on 4, what
    // remains is 4, 2.
    const size_t first = static_cast<size_t>(at - polys.begin());
    std::vector<dtPolyRef> path(polys.begin() + static_cast<std::ptrdiff_t>(first), polys.end());
    std::vector<Vec3> found;
    if (!Straighten(path.data(), static_cast<int>(path.size()), start, endRef, endPos, target, found))
      return false;
    polys.erase(polys.begin(), polys.begin() + static_cast<std::ptrdiff_t>(first));
    corners = std::move(found);
    return true;
  }

  // The corners along `path` (n polygons from the start's) to `endPos` on
  // `endRef`, or, when the path does not reach `endRef`, to the point of
  // its last polygon nearest `target`.
  bool Straighten(const dtPolyRef* path, int n, Vec3 start, dtPolyRef endRef, Vec3 endPos, Vec3 target,
                  std::vector<Vec3>& corners) const {
    corners.clear();
    float s[3], e[3];
    Copy(s, start);
    Copy(e, endPos);
    if (path[n - 1] != endRef) {
      // Unreachable: head for the reachable point nearest the target.
      float t[3], closest[3];
      Copy(t, target);
      // If this fails, `e` stays at endPos, so the corner search below still has an end point.
      if (dtStatusSucceed(query->closestPointOnPoly(path[n - 1], t, closest, nullptr)))
        std::copy(closest, closest + 3, e);
    }
    float straight[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int count = 0;
    // A path with more corners than the arrays hold still counts as success and yields the first
    // kMaxCorners of them.
    if (dtStatusFailed(query->findStraightPath(s, e, path, n, straight, flags, refs, &count, kMaxCorners)))
      return false;
    for (int i = 0; i < count; ++i) corners.push_back(ToVec(&straight[i * 3]));
    return !corners.empty();
  }
};

// ---------------------------------------------------------------------------

NavMesh::NavMesh(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

// Agents may outlive the mesh, so their back pointers are cleared here.
NavMesh::~NavMesh() {
  for (NavMeshAgent* a : agents_) a->mesh_ = nullptr;
}

NavMesh* NavMesh::Of(Engine& engine) { return engine.Get<NavMesh>(); }

// A failed load is logged only when agents are registered, so a scene that needs no navigation
// stays quiet. Agents are placed after the load because EnsurePlaced works on the finished mesh.
void NavMesh::OnSceneLoaded(Engine& engine) {
  Status st = LoadOrBuild();
  if (!st.ok() && !agents_.empty())
    Log(engine, "Navigation mesh of scene \"" + engine.scenes().activeSceneName() + "\": " + st.message());
  for (NavMeshAgent* a : agents_) a->EnsurePlaced(*this);
}

void NavMesh::OnSceneUnloading(Engine&) { Clear(); }

void NavMesh::AfterUpdate(Engine&, float dt) {
  // An index and a fresh size() each round keep the loop valid if Advance leads to an agent being
  // added or removed, which would invalidate iterators.
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Advance(*this, dt);
}

Status NavMesh::Build() { return Build(NavMeshSettings::FromScene(engine_.scenes().settings())); }

// Build and SceneKey both collect through here, so a baked file's key is checked against the same
// arrays a build would use. Dropped triangles leave their vertices in `verts`, which keeps the
// remaining indices right; that is why the build takes its bounds from the indexed vertices only.
void NavMesh::CollectGeometry(std::vector<float>& verts, std::vector<int>& tris) const {
  std::vector<Vec3> points;
  tris.clear();
  for (Collider* c : engine_.FindObjectsOfType<Collider>())
    if (!ExcludedFromMesh(*c)) c->AppendTriangles(points, tris);
  // A collider scaled or placed beyond float range has no place on the mesh.
  {
    std::vector<int> kept;
    kept.reserve(tris.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      bool finite = true;
      for (size_t k = 0; k < 3; ++k) {
        Vec3 p = points[static_cast<size_t>(tris[t + k])];
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
      }
      if (finite)
        kept.insert(kept.end(), tris.begin() + static_cast<std::ptrdiff_t>(t),
                    tris.begin() + static_cast<std::ptrdiff_t>(t) + 3);
    }
    tris = std::move(kept);
  }
  verts.clear();
  verts.reserve(points.size() * 3);
  for (Vec3 p : points) {
    verts.push_back(p.x);
    verts.push_back(p.y);
    verts.push_back(p.z);
  }
}

Status NavMesh::Build(const NavMeshSettings& settings) {
  settings_ = settings;
  // Raised before the outcome is known, since a failed build also discards the old mesh and agents
  // must notice.
  ++generation_;
  source_ = Source::kNone;
  std::vector<float> verts;
  std::vector<int> tris;
  CollectGeometry(verts, tris);
  Status st = impl_->Build(verts, tris, settings);
  if (st.ok()) {
    // The key covers the settings as given, not their limited form, as SceneKey's does; the two
    // must agree or no baked file would ever match.
    impl_->key = NavMeshKey(verts, tris, settings);
    source_ = Source::kBuilt;
  }
  return st;
}

uint64_t NavMesh::SceneKey(const NavMeshSettings& settings) const {
  std::vector<float> verts;
  std::vector<int> tris;
  CollectGeometry(verts, tris);
  return NavMeshKey(verts, tris, settings);
}

std::string NavMesh::BakedAssetPath(const std::string& sceneName) { return "navmesh/" + sceneName + ".bin"; }

// Tries the candidate files in order and takes the first that LoadBaked accepts; if none is, the
// mesh is built. bakedStatus_ keeps the reason, while the returned status speaks only of the mesh.
Status NavMesh::LoadOrBuild() {
  const NavMeshSettings settings = NavMeshSettings::FromScene(engine_.scenes().settings());
  const std::string& name = engine_.scenes().activeSceneName();
  if (name.empty()) {
    bakedStatus_ = Status::Error("the scene has no name");
    return Build(settings);
  }
  // The package's baked mesh, else one beside a scene file read from
  // elsewhere (a level given by path): FOLDER/navmesh/NAME.bin.
  std::vector<std::string> files{AssetPath(BakedAssetPath(name))};
  const std::string& sceneFile = engine_.scenes().activeSceneFile();
  if (const size_t slash = sceneFile.rfind('/'); slash != std::string::npos) {
    // Keeps the slash: scene `b` read from levels/a/b.json looks for levels/a/navmesh/b.bin.
    std::string beside = sceneFile.substr(0, slash + 1) + BakedAssetPath(name);
    if (beside != files.front()) files.push_back(std::move(beside));
  }
  std::optional<uint64_t> key;
  bakedStatus_ = Status::Error("no baked file");
  for (size_t i = 0; i < files.size(); ++i) {
    std::string bytes;
    Status read = ReadStreamFile(files[i], bytes);
    if (!read.ok()) {
      // Only the package file's read error is recorded, so a missing second file does not hide why
      // the first was refused.
      if (i == 0) bakedStatus_ = read;
      continue;
    }
    // Computing the key collects all the static geometry, so it waits until a file has been read
    // and is then shared by both candidates.
    if (!key) key = SceneKey(settings);
    bakedStatus_ = LoadBaked(bytes, *key, settings);
    if (bakedStatus_.ok()) return Status::Ok();
  }
  return Build(settings);
}

Status NavMesh::LoadBaked(std::string_view bytes, uint64_t key, const NavMeshSettings& settings) {
  BakedNavMesh baked;
  if (Status s = DecodeBakedNavMesh(bytes, baked); !s.ok()) return s;
  // Decoding and this check come before Reset, so a damaged or outdated file leaves the mesh in
  // use untouched.
  if (baked.key != key) return Status::Error("baked from other geometry or settings");
  impl_->Reset();
  settings_ = settings;
  ++generation_;
  source_ = Source::kNone;
  if (!impl_->Init(baked.tile)) return Status::Error("refused by Detour");
  // Init restores only the Detour objects and the tile bytes. Key, polygon count and outline come
  // from the file, as there is no Recast mesh to derive them from.
  impl_->key = key;
  impl_->polygons = baked.polygons;
  impl_->outline.reserve(baked.lines.size() / 2);
  for (size_t i = 0; i + 1 < baked.lines.size(); i += 2)
    impl_->outline.push_back({baked.lines[i], baked.lines[i + 1], kOutlineColor});
  source_ = Source::kBaked;
  return Status::Ok();
}

// The outline is stored as plain point pairs without colour; LoadBaked pairs them up again and
// applies kOutlineColor.
std::string NavMesh::BakedBytes() const {
  if (!impl_->mesh) return {};
  BakedNavMesh baked;
  baked.key = impl_->key;
  baked.polygons = impl_->polygons;
  baked.tile = impl_->tile;
  for (const DebugLine& l : impl_->outline) {
    baked.lines.push_back(l.a);
    baked.lines.push_back(l.b);
  }
  return EncodeBakedNavMesh(baked);
}

void NavMesh::Clear() {
  impl_->Reset();
  source_ = Source::kNone;
  ++generation_;
}

bool NavMesh::empty() const { return impl_->mesh == nullptr; }
int NavMesh::polygonCount() const { return impl_->polygons; }

bool NavMesh::SamplePosition(Vec3 point, float radius, Vec3& out) const {
  // Written this way round to refuse NaN as well as negative radii.
  if (!(radius >= 0)) return false;
  Vec3 found;
  dtPolyRef ref = 0;
  if (!impl_->Nearest(point, {radius, radius, radius}, found, ref)) return false;
  // The search covers a box, whose corners reach beyond the radius: with radius 1, a point offset
  // by 1 in both x and z is 1.41 away and is refused.
  if (Distance(found, point) > radius) return false;
  out = found;
  return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  Vec3 start;
  PolyRef ref = 0;
  const float r = settings_.agentRadius;
  // The start may be off the mesh by four agent radii sideways and one agent height up or down,
  // 1.2 and 1.8 by default.
  if (!Locate(from, {r * 4, settings_.agentHeight, r * 4}, start, ref)) return false;
  return PlanPath(ref, start, to, corners);
}

bool NavMesh::SamplePosition(Engine& engine, Vec3 point, float radius, Vec3& out) {
  NavMesh* mesh = Of(engine);
  return mesh && mesh->SamplePosition(point, radius, out);
}

bool NavMesh::CalculatePath(Engine& engine, Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
  NavMesh* mesh = Of(engine);
  return mesh && mesh->CalculatePath(from, to, corners);
}

bool NavMesh::Locate(Vec3 point, Vec3 halfExtents, Vec3& onMesh, PolyRef& poly) const {
  // PolyRef is always 64 bits while dtPolyRef's width depends on how Detour is built, so a local
  // is needed. `poly` is written only on success.
  dtPolyRef ref = 0;
  if (!impl_->Nearest(point, halfExtents, onMesh, ref)) return false;
  poly = ref;
  return true;
}

bool NavMesh::PlanPath(PolyRef startPoly, Vec3 start, Vec3 target, std::vector<Vec3>& corners,
                       std::vector<PolyRef>* polys, PolyRef* targetPoly) const {
  if (!impl_->query || !startPoly) return false;
  return impl_->Plan(static_cast<dtPolyRef>(startPoly), start, target, corners, polys, targetPoly);
}

bool NavMesh::FollowPath(std::vector<PolyRef>& polys, PolyRef targetPoly, PolyRef startPoly, Vec3 start,
                         Vec3 target, std::vector<Vec3>& corners) const {
  if (!impl_->query || !startPoly || polys.empty()) return false;
  return impl_->Follow(polys, targetPoly, static_cast<dtPolyRef>(startPoly), start, target, corners);
}

// Without a mesh or polygon the move is unconstrained and returns `to`; if Detour fails, the agent
// stays at `from`. Otherwise walls stop or deflect the move, and the caller passes `poly` back in
// for the next one.
Vec3 NavMesh::MoveAlongSurface(PolyRef& poly, Vec3 from, Vec3 to) const {
  if (!impl_->query || !poly) return to;
  float s[3], e[3], result[3];
  Copy(s, from);
  Copy(e, to);
  dtPolyRef visited[16];
  int n = 0;
  if (dtStatusFailed(impl_->query->moveAlongSurface(static_cast<dtPolyRef>(poly), s, e, &impl_->filter,
                                                    result, visited, &n, 16)) ||
      n == 0)
    return from;
  poly = visited[n - 1];
  float h = result[1];
  // The slide does not follow the ground's height, so it is read from the detail mesh here. If
  // that fails, the slide's own height is kept.
  if (dtStatusSucceed(impl_->query->getPolyHeight(visited[n - 1], result, &h))) result[1] = h;
  return ToVec(result);
}

// An agent belongs to one mesh at a time, so a second call changes nothing and cannot list it
// twice.
void NavMesh::AddAgent(NavMeshAgent& agent) {
  if (agent.mesh_) return;
  agent.mesh_ = this;
  agents_.push_back(&agent);
}

void NavMesh::RemoveAgent(NavMeshAgent& agent) {
  if (agent.mesh_ != this) return;
  // Erasing keeps the order of the others, which is the order AfterUpdate moves them in.
  std::erase(agents_, &agent);
  agent.mesh_ = nullptr;
}

void NavMesh::CollectDebugLines(std::vector<DebugLine>& out) const {
  out.insert(out.end(), impl_->outline.begin(), impl_->outline.end());
  constexpr Color kPath{1.0f, 0.5f, 0.1f, 1};
  for (const NavMeshAgent* a : agents_) {
    // Each path is drawn from the agent's present position through its corners; an agent without
    // corners adds no line.
    Vec3 prev = a->position_;
    for (Vec3 c : a->pathCorners()) {
      out.push_back({prev, c, kPath});
      prev = c;
    }
  }
}

}  // namespace platform
