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

 private:
  bool hasGoal_ = false;
  platform::Vec3 goal_;
  float radius_ = 0.3f;
  std::vector<platform::Vec3> corners_;
  size_t next_ = 0;
  double nextPlan_ = -1;
  // Unsticking: where the body was a second ago, and a back-off in progress.
  platform::Vec3 checkPosition_;
  double checkTime_ = -1;
  double backOffUntil_ = -1;
  int backOffs_ = 0;
};

}  // namespace creak::bot
