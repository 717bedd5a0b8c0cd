#pragma once
// Walking the player along a path planned on the level's navigation mesh,
// as a person with a stick and a look pad would: the stick points along the
// path relative to where the body faces, while the view turns towards where
// the path goes. Positions are metres; the player's "feet" are the mesh
// point under it.

#include <vector>

#include "platform/core/engine.h"
#include "platform/math/vec.h"

namespace creak::bot {

/// A turn of the view: the look axes' values for one frame.
struct Look {
  float mouseX = 0;
  float mouseY = 0;
};

/// The look axes that turn a view looking along `forward` towards
/// `direction` this frame, at `degreesPerUnit` degrees a second per unit
/// of axis (twice the look sensitivity), no axis above `maxAxis`.
/// Yaw is about +Y (positive "Mouse X" turns from +Z towards +X), pitch
/// positive looking up.
Look LookTowards(platform::Vec3 forward, platform::Vec3 direction, float degreesPerUnit, float dt,
                 float maxAxis);
/// Degrees from +Z towards +X of a direction, about +Y.
float YawOf(platform::Vec3 direction);
/// `degrees` brought into -180..180.
float WrapDegrees(float degrees);

/// Length in metres of the walkable path from `from` to `to`, or -1 when
/// there is none or it ends more than `slack` metres short of `to`.
float PathLength(platform::Engine& engine, platform::Vec3 from, platform::Vec3 to, float slack = 0.6f);
/// The corners' length from `from`.
float CornersLength(platform::Vec3 from, const std::vector<platform::Vec3>& corners, size_t first = 0);

class Navigator {
 public:
  struct Drive {
    float forward = 0;  // "Vertical"
    float strafe = 0;   // "Horizontal"
    float turnYaw = 0;  // degrees the view should turn about +Y (towards the way ahead)
    bool arrived = false;
  };
  static constexpr double kReplanSeconds = 0.5;
  static constexpr float kCornerReached = 0.3f;  // metres (horizontal)
  static constexpr float kFeetBelow = 0.75f;     // metres from the player object's position down to plan from

  /// Walk to `goal`; arriving within `radius` metres (horizontal). A goal
  /// within 0.15 m of the current one keeps the path.
  void SetGoal(platform::Vec3 goal, float radius);
  void ClearGoal();
  bool hasGoal() const { return hasGoal_; }
  platform::Vec3 goal() const { return goal_; }

  /// One frame at game time `t`: where to push the stick, for a body at
  /// `position` (the player object's position) facing `bodyForward`.
  Drive Steer(platform::Engine& engine, double t, platform::Vec3 position, platform::Vec3 bodyForward);
  /// The path left, metres; -1 without one.
  float remaining(platform::Vec3 position) const;
  /// The corners still ahead.
  std::vector<platform::Vec3> ahead() const;
  /// Plans again at the next Steer (after a door opened, a new life).
  void Replan() { nextPlan_ = -1; }
  /// Doorways to go through by their middle, square to the wall: a path
  /// that passes within 0.8 m of a gate's centre gets corners 0.6 m either
  /// side of it along `normal` (metres; the normal need not be unit).
  struct Gate {
    platform::Vec3 centre, normal;
  };
  void SetGates(std::vector<Gate> gates) { gates_ = std::move(gates); }
  /// Thin things the mesh does not know of (an open door's leaf, from its
  /// hinge to its free edge): a path that crosses one (or within 0.35 m
  /// beyond its free edge) goes round that edge, 0.45 m clear of it.
  struct Leaf {
    platform::Vec3 hinge, edge;
  };
  void SetLeaves(std::vector<Leaf> leaves) { leaves_ = std::move(leaves); }

 private:
  bool hasGoal_ = false;
  platform::Vec3 goal_;
  float radius_ = 0.3f;
  void ThroughGates(platform::Vec3 from);
  void AroundLeaves(platform::Vec3 from);
  std::vector<Gate> gates_;
  std::vector<Leaf> leaves_;
  std::vector<platform::Vec3> corners_;
  size_t next_ = 0;
  double nextPlan_ = -1;
  // Unsticking: where the body was a second ago, and a back-off in progress.
  platform::Vec3 checkPosition_;
  float checkRemaining_ = -1;  // path left at the last check, metres
  double checkTime_ = -1;
  double backOffUntil_ = -1;
  int backOffs_ = 0;
};

}  // namespace creak::bot
