#include "bot/navigator.h"

#include <algorithm>
#include <cmath>

#include "platform/math/portable_trig.h"
#include "platform/nav/nav_mesh.h"

namespace creak::bot {

using platform::Vec3;

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
float FlatDistance(Vec3 a, Vec3 b) { return Flat(a - b).Length(); }

}  // namespace

float YawOf(Vec3 d) { return platform::Atan2(d.x, d.z) * platform::kRadToDeg; }

float WrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

Look LookTowards(Vec3 forward, Vec3 direction, float degreesPerUnit, float dt, float maxAxis) {
  Look look;
  if (direction.SqrLength() < 1e-8f || dt <= 0 || degreesPerUnit <= 0) return look;
  const Vec3 f = forward.Normalized(), d = direction.Normalized();
  const float yawError = WrapDegrees(YawOf(d) - YawOf(f));
  const float pitchError =
      (platform::Asin(platform::Clamp(d.y, -1, 1)) - platform::Asin(platform::Clamp(f.y, -1, 1))) *
      platform::kRadToDeg;
  const float perFrame = degreesPerUnit * dt;
  // Within a fraction of a degree the view is on target: no axis.
  if (std::fabs(yawError) > 0.2f) look.mouseX = platform::Clamp(yawError / perFrame, -maxAxis, maxAxis);
  if (std::fabs(pitchError) > 0.2f) look.mouseY = platform::Clamp(pitchError / perFrame, -maxAxis, maxAxis);
  return look;
}

float CornersLength(Vec3 from, const std::vector<Vec3>& corners, size_t first) {
  float len = 0;
  Vec3 at = from;
  for (size_t i = first; i < corners.size(); ++i) {
    len += platform::Distance(at, corners[i]);
    at = corners[i];
  }
  return len;
}

float PathLength(platform::Engine& engine, Vec3 from, Vec3 to, float slack) {
  std::vector<Vec3> corners;
  if (!platform::NavMesh::CalculatePath(engine, from, to, corners) || corners.empty()) return -1;
  if (FlatDistance(corners.back(), to) > slack || std::fabs(corners.back().y - to.y) > 1.5f) return -1;
  return CornersLength(from, corners);
}

void Navigator::SetGoal(Vec3 goal, float radius) {
  radius_ = radius;
  if (hasGoal_ && platform::Distance(goal, goal_) < 0.15f) return;
  hasGoal_ = true;
  goal_ = goal;
  corners_.clear();
  next_ = 0;
  nextPlan_ = -1;
  backOffs_ = 0;
}

void Navigator::ClearGoal() {
  hasGoal_ = false;
  corners_.clear();
  next_ = 0;
}

float Navigator::remaining(Vec3 position) const {
  if (!hasGoal_ || corners_.empty()) return -1;
  return CornersLength(position, corners_, next_);
}

std::vector<Vec3> Navigator::ahead() const {
  if (next_ >= corners_.size()) return {};
  return {corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end()};
}

Navigator::Drive Navigator::Steer(platform::Engine& engine, double t, Vec3 position, Vec3 bodyForward) {
  Drive drive;
  if (!hasGoal_) return drive;
  if (FlatDistance(position, goal_) <= radius_ && std::fabs(position.y - goal_.y) < 1.6f) {
    drive.arrived = true;
    checkTime_ = -1;
    return drive;
  }
  if (t >= nextPlan_) {
    nextPlan_ = t + kReplanSeconds;
    std::vector<Vec3> corners;
    if (platform::NavMesh::CalculatePath(engine, position, goal_, corners) && !corners.empty()) {
      corners_ = std::move(corners);
      next_ = 0;
    }
  }
  // The corner to head for: the first not yet reached (the path starts
  // where the body stands).
  while (next_ + 1 < corners_.size() && FlatDistance(position, corners_[next_]) < kCornerReached) ++next_;
  Vec3 toward = corners_.empty() ? goal_ : corners_[next_];
  Vec3 d = Flat(toward - position);
  if (d.Length() < 0.05f) d = Flat(goal_ - position);
  const float heading = YawOf(d);
  const float body = YawOf(Flat(bodyForward));
  const float error = WrapDegrees(heading - body) * platform::kDegToRad;
  // The stick points along the path in the body's frame; close to the end
  // it eases off so the body stops on the spot.
  const float left = remaining(position);
  const float speed = left >= 0 ? platform::Clamp(left / 0.8f, 0.35f, 1.0f) : 1.0f;
  drive.forward = platform::Cos(error) * speed;
  drive.strafe = platform::Sin(error) * speed;
  // The view turns towards the way ahead: the corner after next when the
  // next is close.
  Vec3 lookAt = toward;
  if (next_ + 1 < corners_.size() && FlatDistance(position, toward) < 1.0f) lookAt = corners_[next_ + 1];
  drive.turnYaw = WrapDegrees(YawOf(Flat(lookAt - position)) - body);

  // Pressed against something for a second: back off to one side, then go on.
  if (t < backOffUntil_) {
    const float side = (backOffs_ % 2) ? 0.8f : -0.8f;
    drive.forward = -0.6f;
    drive.strafe = side;
    return drive;
  }
  if (checkTime_ < 0 || t - checkTime_ >= 1.0) {
    if (checkTime_ >= 0 && FlatDistance(position, checkPosition_) < 0.15f) {
      ++backOffs_;
      backOffUntil_ = t + 0.5;
      nextPlan_ = t + 0.5;
    }
    checkTime_ = t;
    checkPosition_ = position;
  }
  return drive;
}

}  // namespace creak::bot
