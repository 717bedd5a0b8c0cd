#pragma once
// NavMeshAgent: walks its object along paths on the navigation mesh, at
// up to its top speed, speeding up and braking at its acceleration and
// turning towards the walking direction at its angular speed (metres,
// seconds and degrees). It stops once the path left is at most the stopping
// distance; with auto-braking it slows down to come to rest there, else it
// stops abruptly. The object's origin stands the base offset above the mesh
// surface.
//
// The agent moves the object's transform after Update (it does not collide
// with physics bodies). While disabled it does not move and SetDestination
// is refused; on enabling it is put back onto the nearest mesh point
// within 2 m (and keeps no path). Moving the object's transform while enabled puts the
// agent at the new place (nearest mesh point) and re-plans its path.
// An agent that stops with a stopping distance comes to rest slightly
// inside it (by up to 0.1 m) so that distance checks against it hold.
// A path is kept while its destination moves a little (a chased target):
// a new destination within kKeepPathDistance of the one last planned for,
// and nearest the same polygon, runs through the polygons already found;
// a farther one, or one the agent has left the path for, is planned anew.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class NavMesh;

class NavMeshAgent : public Component {
 public:
  /// Metres a destination may move from the one last planned for before
  /// the path is planned again from scratch.
  static constexpr float kKeepPathDistance = 1.0f;

  ~NavMeshAgent() override;

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  float stoppingDistance = 0.0f;
  float baseOffset = 0.0f;
  bool autoBraking = true;
  bool updateRotation = true;

  void OnEnable() override;
  void OnDisable() override;

  /// Plans a path to `target` (or to the reachable point nearest it).
  /// False, and nothing changes, while disabled or off the mesh.
  bool SetDestination(Vec3 target);
  /// The last destination set (as asked for).
  Vec3 destination() const { return destination_; }
  /// Drops the path; the agent stops where it is.
  void ResetPath();
  /// Puts the agent at the mesh point nearest `position` and drops the path.
  bool Warp(Vec3 position);

  bool hasPath() const { return hasPath_; }
  /// Length in metres of the path still ahead, measured on the ground plan
  /// (0 without a path).
  float remainingDistance() const;
  /// Movement actually made in the last frame, per second.
  Vec3 velocity() const { return velocity_; }
  bool isOnNavMesh() const;
  /// Corners still ahead, the last one being the path's end.
  const std::vector<Vec3>& pathCorners() const { return corners_; }

  /// One movement step of `dt` seconds; called by the navigation mesh.
  void Advance(NavMesh& mesh, float dt);

 private:
  friend class NavMesh;
  bool EnsurePlaced(NavMesh& mesh);
  void WritePosition();

  NavMesh* mesh_ = nullptr;  // set while registered
  bool placed_ = false;
  int placedGeneration_ = -1;
  uint64_t poly_ = 0;
  Vec3 position_;     // on the mesh surface
  Vec3 lastWritten_;  // the transform position this agent last set
  Vec3 destination_;
  bool hasPath_ = false;
  std::vector<Vec3> corners_;
  std::vector<uint64_t> pathPolys_;  // the polygons the path runs through, from the agent's
  uint64_t targetPoly_ = 0;          // the polygon nearest the planned-for destination
  Vec3 plannedFor_;                  // the destination of the last full plan
  float currentSpeed_ = 0;
  Vec3 velocity_;
};

}  // namespace platform
