#pragma once
// NavMesh: the walkable surface of the running scene and the path queries
// on it (one per Engine, added by InstallNav).
//
// The mesh is built when a scene has loaded, from the solid colliders of
// the scene's static geometry: every enabled, non-trigger collider on an
// active object that has no Rigidbody, CharacterController, NavMeshAgent
// or NavMeshIgnore on itself or an ancestor. Doors and other moving
// furniture carry NavMeshIgnore so that paths run through their openings.
// Build settings come from the scene's "settings" object:
//   navAgentRadius  metres, clearance kept from walls        default 0.3
//   navAgentHeight  metres, headroom needed                  default 1.8
//   navAgentClimb   metres, highest ledge walked up          default 0.4
//   navAgentSlope   degrees, steepest walkable ground        default 45
//   navCellSize     metres, horizontal voxel size            default 0.15
//   navCellHeight   metres, vertical voxel size              default 0.05
// When a scene loads, its baked mesh (the build's assets, navmesh/NAME.bin,
// see baked_nav_mesh.h; for a scene file read from elsewhere, also
// navmesh/NAME.bin in the scene file's folder) is used if the file's key is
// the scene's own
// (same static geometry, settings and builder); otherwise, or when the file
// is missing or damaged, the mesh is built from the colliders as above.
// A baked mesh and a built one of the same scene are the same polygons.
// Points on the mesh lie on the walked surface or up to one cell height
// above it. Agents (NavMeshAgent) are moved after Update, in the order they
// were enabled.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/debug_lines.h"
#include "platform/core/status.h"
#include "platform/core/subsystem.h"
#include "platform/core/value.h"
#include "platform/math/vec.h"

namespace platform {

class Engine;
class NavMeshAgent;

struct NavMeshSettings {
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;
  float cellSize = 0.15f;
  float cellHeight = 0.05f;
  /// The keys listed above read from a scene's settings; missing,
  /// non-positive or non-finite values keep the defaults. The build keeps
  /// every size within its working limits (see Limit()).
  static NavMeshSettings FromScene(const Value& sceneSettings);
  /// These settings within the limits the build works in: cells from 0.01
  /// to 10 units, agent sizes from 0 to 100 units, slope 0 to 89 degrees;
  /// non-finite values are the defaults.
  NavMeshSettings Limited() const;
};

class NavMesh : public Subsystem, public DebugLineSource {
 public:
  using PolyRef = uint64_t;  // a polygon of the current mesh; 0 is none

  explicit NavMesh(Engine& engine);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  void OnSceneLoaded(Engine& engine) override;
  void OnSceneUnloading(Engine& engine) override;
  void AfterUpdate(Engine& engine, float dt) override;
  void CollectDebugLines(std::vector<DebugLine>& out) const override;

  /// Rebuilds the mesh from the current static colliders. An error status
  /// says why no mesh was made (nothing walkable, a build step failed); the
  /// mesh is then empty.
  Status Build(const NavMeshSettings& settings);
  /// Build with the running scene's settings.
  Status Build();
  /// The mesh of the running scene, as at scene load: its baked file when
  /// that matches the scene's key, else built (Build()). The error of a
  /// failed build, as Build's.
  Status LoadOrBuild();
  /// Uses `bytes` (a baked file) as the mesh when it is sound and keyed
  /// `key`; else an error says why and the mesh is left as it was.
  Status LoadBaked(std::string_view bytes, uint64_t key, const NavMeshSettings& settings);
  /// The current mesh as the bytes of a baked file; empty without a mesh.
  std::string BakedBytes() const;
  /// Where the baked mesh of scene `name` lies in the assets.
  static std::string BakedAssetPath(const std::string& sceneName);
  /// The key of the running scene's static geometry and `settings`.
  uint64_t SceneKey(const NavMeshSettings& settings) const;
  void Clear();
  enum class Source { kNone, kBuilt, kBaked };
  /// Where the current mesh came from.
  Source source() const { return source_; }
  /// Why the last LoadOrBuild did not use a baked file (ok when it did).
  const Status& bakedStatus() const { return bakedStatus_; }
  bool empty() const;
  int polygonCount() const;
  /// Counts builds and clears; agents re-place themselves when it changes.
  int generation() const { return generation_; }
  const NavMeshSettings& settings() const { return settings_; }

  /// The nearest mesh point within `radius` metres of `point`; false when
  /// there is none (or no mesh).
  bool SamplePosition(Vec3 point, float radius, Vec3& out) const;
  /// Corners of the shortest path from `from` to `to` (both put onto the
  /// mesh first), starting at `from` on the mesh. When `to` cannot be
  /// reached the path ends at the reachable point nearest to it. False
  /// when either end is off the mesh.
  bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

  static NavMesh* Of(Engine& engine);
  static bool SamplePosition(Engine& engine, Vec3 point, float radius, Vec3& out);
  static bool CalculatePath(Engine& engine, Vec3 from, Vec3 to, std::vector<Vec3>& corners);

  // ---- used by NavMeshAgent ----
  /// Nearest polygon and point within the box `halfExtents` around `point`.
  bool Locate(Vec3 point, Vec3 halfExtents, Vec3& onMesh, PolyRef& poly) const;
  /// Path corners from `start` on `startPoly` towards `target`; the last
  /// corner is the target or the reachable point nearest it. With `polys`,
  /// also the polygons the path runs through and, in `targetPoly`, the
  /// polygon nearest the target (for FollowPath).
  bool PlanPath(PolyRef startPoly, Vec3 start, Vec3 target, std::vector<Vec3>& corners,
                std::vector<PolyRef>* polys = nullptr, PolyRef* targetPoly = nullptr) const;
  /// The corners of a path planned before, kept for a target that moved a
  /// little: from `start` on `startPoly` through the same polygons to
  /// `target`, without a new search. False, and nothing changes, when the
  /// polygon nearest `target` is no longer `targetPoly` or `startPoly` is
  /// not on the path; plan again then. On success `polys` begins at
  /// `startPoly`. The corners are those PlanPath gives whenever its search
  /// finds the same polygons.
  bool FollowPath(std::vector<PolyRef>& polys, PolyRef targetPoly, PolyRef startPoly, Vec3 start, Vec3 target,
                  std::vector<Vec3>& corners) const;
  /// Moves from `from` towards `to` along the surface, staying on the mesh;
  /// updates `poly` and returns the reached point at mesh height.
  Vec3 MoveAlongSurface(PolyRef& poly, Vec3 from, Vec3 to) const;
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);

 private:
  struct Impl;
  void CollectGeometry(std::vector<float>& verts, std::vector<int>& tris) const;
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  NavMeshSettings settings_;
  int generation_ = 0;
  Source source_ = Source::kNone;
  Status bakedStatus_ = Status::Ok();
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace platform
