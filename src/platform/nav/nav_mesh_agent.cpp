/*
 * Walks an object along corner points planned by the navigation mesh. OnEnable registers the agent
 * and places it on the mesh; the mesh then calls Advance for each movement step, which picks a
 * speed, walks the corners and writes the transform. The agent's own state is position_ and poly_
 * on the mesh surface, and the transform follows from it through WritePosition. EnsurePlaced
 * stands before both planning and moving, because a placement counts only for the mesh generation
 * it was made in.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"

namespace platform {

CREAK_COMPONENT(NavMeshAgent) {
  component.Field("speed", &NavMeshAgent::speed)
      .Unit("m/s")
      .Min(0)
      .Note("top speed")
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Unit("m/s^2")
      .Min(0)
      .Note("speeding up and braking")
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Unit("degrees/s")
      .Min(0)
      .Note("turning towards the walking direction")
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Unit("m")
      .Min(0)
      .Note("stops once the path left is at most this long")
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Unit("m")
      .Note("height of the object's origin above the mesh surface")
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Note("slows down to rest at the stopping distance; false stops abruptly")
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Note("turns the object to face where it walks")
      .Getter("velocity", [](const NavMeshAgent& a) { return a.velocity(); })
      .Unit("m/s")
      .Note("the movement made in the last frame")
      .Getter("destination", [](const NavMeshAgent& a) { return a.destination(); })
      .Note("the last destination set, as asked for")
      .Getter("hasPath", [](const NavMeshAgent& a) { return a.hasPath(); })
      .Getter("remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); })
      .Unit("m")
      .Note("path still ahead, measured on the ground plan")
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Note("plans a path to the point or the reachable point nearest it; refused while disabled")
      .Method("Warp", &NavMeshAgent::Warp)
      .Note("puts the agent at the mesh point nearest the position and drops the path")
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Note("drops the path; the agent stops where it is");
}

namespace {

constexpr float kArrived = 1e-3f;          // metres of path left that count as there
constexpr float kMinApproachSpeed = 0.2f;  // metres per second while braking
constexpr float kRestMargin = 0.1f;        // how far inside the stopping distance it rests
const Vec3 kPlaceExtents{2, 2, 2};         // search box when putting an agent on the mesh

// Height is left out, so a climb does not lengthen a path: from (0, 0, 0) to (3, 5, 4) is 5 m.
float FlatDistance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (mesh_) mesh_->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
  hasPath_ = false;
  corners_.clear();
  currentSpeed_ = 0;
  velocity_ = {};
  placed_ = false;
  if (NavMesh* mesh = NavMesh::Of(engine())) {
    mesh->AddAgent(*this);
    EnsurePlaced(*mesh);
  }
}

void NavMeshAgent::OnDisable() {
  if (mesh_) mesh_->RemoveAgent(*this);
  hasPath_ = false;
  corners_.clear();
  currentSpeed_ = 0;
  velocity_ = {};
  placed_ = false;
}

bool NavMeshAgent::EnsurePlaced(NavMesh& mesh) {
  if (placed_ && placedGeneration_ == mesh.generation()) return true;
  // (Re)placed: after enabling, on a new mesh, or after a move by game
  // code. A path that was being walked is planned again from the new place.
  const bool replan = hasPath_;
  // ResetPath clears hasPath_, which is why replan is read before it. It leaves destination_
  // alone, so the walk can be planned again below.
  ResetPath();
  placed_ = false;
  if (mesh.empty()) return false;
  Vec3 onMesh;
  NavMesh::PolyRef poly = 0;
  // The origin stands baseOffset above the surface, so the search starts from the point that much
  // lower.
  if (!mesh.Locate(transform().position() - Vec3::Up() * baseOffset, kPlaceExtents, onMesh, poly))
    return false;
  position_ = onMesh;
  poly_ = poly;
  placed_ = true;
  placedGeneration_ = mesh.generation();
  WritePosition();
  // SetDestination calls EnsurePlaced again; that call returns at once because placed_ and the
  // generation are already set. If planning fails, the agent stays placed but has no path.
  if (replan) SetDestination(destination_);
  return true;
}

void NavMeshAgent::WritePosition() {
  transform().SetPosition(position_ + Vec3::Up() * baseOffset);
  // Read back from the transform, not copied from the sum above, so that rounding inside the
  // transform is not taken by Advance for a move by game code.
  lastWritten_ = transform().position();
}

bool NavMeshAgent::isOnNavMesh() const {
  return mesh_ && placed_ && placedGeneration_ == mesh_->generation() && !mesh_->empty();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!isActiveAndEnabled() || !mesh_ || !EnsurePlaced(*mesh_)) return false;
  if (hasPath_ && target == destination_) return true;
  std::vector<Vec3> corners;
  // Measured from plannedFor_, which a kept path does not update, so small moves add up: a target
  // that shifts 0.6 m twice the same way is 1.2 m off and gets a full plan.
  const bool kept = hasPath_ && Distance(target, plannedFor_) <= kKeepPathDistance &&
                    mesh_->FollowPath(pathPolys_, targetPoly_, poly_, position_, target, corners);
  if (!kept) {
    std::vector<NavMesh::PolyRef> polys;
    NavMesh::PolyRef targetPoly = 0;
    // Results go into locals first, so a failed plan leaves the current path and destination as
    // they were.
    if (!mesh_->PlanPath(poly_, position_, target, corners, &polys, &targetPoly)) return false;
    pathPolys_ = std::move(polys);
    targetPoly_ = targetPoly;
    plannedFor_ = target;
  }
  destination_ = target;
  corners_ = std::move(corners);
  // Skips corners the agent already stands on, but keeps the last one, which marks the path's end.
  while (corners_.size() > 1 && FlatDistance(corners_.front(), position_) <= kArrived)
    corners_.erase(corners_.begin());
  hasPath_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  corners_.clear();
  pathPolys_.clear();
  currentSpeed_ = 0;
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!mesh_) return false;
  ResetPath();
  placed_ = false;
  // EnsurePlaced searches from the transform, so the new position must be written first. If no
  // mesh point is found, the object stays at the raw position, without a path.
  transform().SetPosition(position);
  return EnsurePlaced(*mesh_);
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  float total = 0;
  Vec3 prev = position_;
  for (Vec3 c : corners_) {
    total += FlatDistance(prev, c);
    prev = c;
  }
  return total;
}

void NavMeshAgent::Advance(NavMesh& mesh, float dt) {
  // Cleared first so that each early return below reports an agent standing still.
  velocity_ = {};
  if (!isActiveAndEnabled() || !EnsurePlaced(mesh)) return;
  if (transform().position() != lastWritten_) {
    placed_ = false;  // moved by game code: start again from the new place
    if (!EnsurePlaced(mesh)) return;
  }
  // Also keeps dt above zero for the velocity division at the end.
  if (dt <= 0 || !hasPath_) return;

  const Vec3 start = position_;
  const float remaining = remainingDistance();
  const float stop = std::max(stoppingDistance, 0.0f);
  float desired = speed;
  if (remaining <= stop) {
    desired = 0;
  } else if (autoBraking) {
    // sqrt(2 * a * d) is the speed from which braking at a ends after d metres. With a stopping
    // distance of 1 the agent aims to rest at 0.9; at acceleration 8 and 1.15 m left that allows
    // sqrt(16 * 0.25) = 2 m/s. Half the stopping distance caps the margin, so a distance of 0.1
    // rests at 0.05.
    const float restAt = stop - std::min(kRestMargin, 0.5f * stop);
    const float braking = std::sqrt(2 * std::max(acceleration, 0.0f) * std::max(0.0f, remaining - restAt));
    // The braking speed falls to zero at the resting point; the floor keeps the agent from
    // creeping ever slower towards it.
    desired = std::min(speed, std::max(braking, kMinApproachSpeed));
  }
  if (desired == 0 && !autoBraking) {
    currentSpeed_ = 0;
  } else if (acceleration > 0) {
    const float change = acceleration * dt;
    currentSpeed_ = currentSpeed_ < desired ? std::min(desired, currentSpeed_ + change)
                                            : std::max(desired, currentSpeed_ - change);
  } else {
    currentSpeed_ = desired;
  }

  // Walk the corners by this frame's step.
  float step = std::min(currentSpeed_ * dt, remaining);
  Vec3 p = position_;
  while (step > 1e-6f && !corners_.empty()) {
    const Vec3 c = corners_.front();
    const float d = FlatDistance(p, c);
    // A step may pass several corners: with 0.5 m to go and a corner 0.2 m ahead, 0.3 m carries
    // over to the next leg. A corner at distance zero lands here too, so the division below never
    // sees d = 0.
    if (d <= step) {
      p = c;
      step -= d;
      // The last corner stays in the list so that remainingDistance still measures to the path's
      // end.
      if (corners_.size() == 1) break;
      corners_.erase(corners_.begin());
    } else {
      p = p + (c - p) * (step / d);
      step = 0;
    }
  }
  position_ = mesh.MoveAlongSurface(poly_, position_, p);

  const float left = remainingDistance();
  // Within the stopping distance the path ends only once the speed has dropped to almost nothing,
  // which lets auto-braking finish.
  if (left <= kArrived || (left <= stop && currentSpeed_ <= 1e-3f)) {
    hasPath_ = false;
    corners_.clear();
    currentSpeed_ = 0;
  }
  velocity_ = (position_ - start) / dt;
  WritePosition();

  const Vec3 flat{velocity_.x, 0, velocity_.z};
  // The vertical part is dropped so that slopes do not tilt the object; below 1 mm/s the direction
  // means too little to turn to.
  if (updateRotation && flat.SqrLength() > 1e-6f) {
    Transform& t = transform();
    t.SetRotation(Quat::RotateTowards(t.rotation(), Quat::LookRotation(flat), angularSpeed * dt));
  }
}

}  // namespace platform
