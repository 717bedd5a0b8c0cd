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

void Navigator::ThroughGates(Vec3 from) {
  for (const Gate& g : gates_) {
    const Vec3 n = Flat(g.normal).Normalized();
    if (n.SqrLength() == 0) continue;
    Vec3 a = from;
    for (size_t i = 0; i < corners_.size(); ++i) {
      const Vec3 b = corners_[i];
      const float da = platform::Dot(Flat(a - g.centre), n), db = platform::Dot(Flat(b - g.centre), n);
      // The segment crosses the doorway's plane near its middle, on its floor.
      if ((da < 0) != (db < 0) && std::fabs(a.y - g.centre.y) < 1.6f) {
        const float u = da / (da - db);
        const Vec3 cross = a + (b - a) * u;
        if (FlatDistance(cross, g.centre) < 0.8f) {
          const float side = da < 0 ? -1.0f : 1.0f;
          Vec3 before = g.centre + n * (0.6f * side), after = g.centre - n * (0.6f * side);
          before.y = after.y = cross.y;
          Vec3 middle = g.centre;
          middle.y = cross.y;
          corners_.insert(corners_.begin() + static_cast<std::ptrdiff_t>(i), {before, middle, after});
          i += 3;
        }
      }
      a = corners_[i < corners_.size() ? i : corners_.size() - 1];
    }
  }
}

namespace {

// Closest distance between the flat segments ab and cd.
float SegmentDistance(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  a = Flat(a), b = Flat(b), c = Flat(c), d = Flat(d);
  auto cross = [](Vec3 u, Vec3 v) { return u.x * v.z - u.z * v.x; };
  const Vec3 r = b - a, s = d - c;
  const float den = cross(r, s);
  if (std::fabs(den) > 1e-9f) {
    const float t = cross(c - a, s) / den, u = cross(c - a, r) / den;
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return 0;
  }
  auto toSegment = [](Vec3 p, Vec3 q0, Vec3 q1) {
    const Vec3 q = q1 - q0;
    const float len2 = q.SqrLength();
    const float t = len2 > 0 ? platform::Clamp(platform::Dot(p - q0, q) / len2, 0, 1) : 0;
    return platform::Distance(p, q0 + q * t);
  };
  return std::min(std::min(toSegment(a, c, d), toSegment(b, c, d)),
                  std::min(toSegment(c, a, b), toSegment(d, a, b)));
}

}  // namespace

void Navigator::AroundLeaves(Vec3 from) {
  for (const Leaf& leaf : leaves_) {
    const Vec3 along = Flat(leaf.edge - leaf.hinge).Normalized();
    if (along.SqrLength() == 0) continue;
    Vec3 a = from;
    for (size_t i = 0; i < corners_.size(); ++i) {
      const Vec3 b = corners_[i];
      // A path that crosses the leaf (or its free edge's reach) goes round.
      const Vec3 reach = leaf.edge + along * 0.35f;
      if (std::fabs(b.y - leaf.hinge.y) < 1.6f && SegmentDistance(a, b, leaf.hinge, reach) == 0) {
        // Round the free edge: past it on this side, then past it on the other.
        const Vec3 across{-along.z, 0, along.x};
        const float side = platform::Dot(Flat(a - leaf.hinge), across) < 0 ? -1.0f : 1.0f;
        Vec3 first = leaf.edge + along * 0.45f + across * (0.45f * side);
        Vec3 second = leaf.edge + along * 0.45f - across * (0.45f * side);
        first.y = second.y = b.y;
        corners_.insert(corners_.begin() + static_cast<std::ptrdiff_t>(i), {first, second});
        break;  // once per leaf
      }
      a = b;
    }
  }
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
    // From near the feet: from the body's middle, on a staircase, the floor
    // above can be the nearest walkable point.
    const Vec3 feet = position - Vec3{0, kFeetBelow, 0};
    if (platform::NavMesh::CalculatePath(engine, feet, goal_, corners) && !corners.empty()) {
      corners_ = std::move(corners);
      next_ = 0;
      ThroughGates(position);
      AroundLeaves(position);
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
    // Pressed against something, or rocking on the spot (against a leaf's
    // edge): no nearer the goal over the second.
    const float leftNow = remaining(position);
    const bool noNearer = checkRemaining_ >= 0 && leftNow >= 0 && leftNow > checkRemaining_ - 0.2f &&
                          FlatDistance(position, checkPosition_) < 0.5f;
    if (checkTime_ >= 0 && (FlatDistance(position, checkPosition_) < 0.15f || noNearer)) {
      ++backOffs_;
      backOffUntil_ = t + 0.5;
      nextPlan_ = t + 0.5;
    }
    checkTime_ = t;
    checkPosition_ = position;
    checkRemaining_ = leftNow;
  }
  return drive;
}

}  // namespace creak::bot
