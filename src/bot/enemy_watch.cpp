#include "bot/enemy_watch.h"

#include <cmath>

#include "platform/math/portable_trig.h"
#include "platform/physics/physics.h"

namespace creak::bot {

using platform::Vec3;

void EnemyWatch::Reset() { *this = EnemyWatch{}; }

void EnemyWatch::Observe(double t, const EnemyNews& news) {
  if (!(news.seenNow || news.heardNow)) {
    // Out of sight and hearing: its way is no longer known.
    if (t - at_ > kFresh) trailCount_ = 0, walking_ = false;
    return;
  }
  known_ = true;
  at_ = t;
  position_ = news.position;
  if (t < nextTrail_) return;
  nextTrail_ = t + 0.25;
  if (trailCount_ == 3) {
    trail_[0] = trail_[1];
    trail_[1] = trail_[2];
    trailCount_ = 2;
  }
  trail_[trailCount_++] = news.position;
  if (trailCount_ == 3) {
    Vec3 moved = trail_[2] - trail_[0];
    moved.y = 0;
    walking_ = moved.Length() >= kMovedToHaveAWay;
    if (walking_) heading_ = moved.Normalized();
  }
}

Vec3 EnemyWatch::Ahead(float seconds) const {
  return walking_ ? position_ + heading_ * (kWalkSpeed * seconds) : position_;
}

bool EnemyWatch::CouldSee(platform::Engine& engine, Vec3 from, bool walking, Vec3 heading, Vec3 body) {
  const Vec3 d = body - from;
  const float dist = d.Length();
  if (dist > kSightRange) return false;
  const Vec3 flat{d.x, 0, d.z};
  // Within its reach it turns to the body whichever way it walked.
  if (walking && flat.Length() > kReach) {
    const float c = platform::Dot(flat.Normalized(), heading);
    if (c < platform::Cos(kHalfCone * platform::kDegToRad)) return false;
  }
  // The line from its middle to the body's: a wall or the floor between
  // hides the body. Triggers hide nothing.
  // It looks from low on its figure (a line over a low bed or table may
  // still reach the body).
  const Vec3 eye = from + Vec3{0, 1.0f, 0};
  const Vec3 line = body - eye;
  const float len = line.Length();
  if (len < 0.5f) return true;
  const bool triggers = platform::Physics::queriesHitTriggers(engine);
  platform::Physics::SetQueriesHitTriggers(engine, false);
  platform::RaycastHit hit;
  const bool blocked =
      platform::Physics::RaycastAsSynced(engine, eye, line, len, hit) && hit.distance < len - 0.45f;
  platform::Physics::SetQueriesHitTriggers(engine, triggers);
  return !blocked;
}

bool EnemyWatch::Watches(platform::Engine& engine, double t, Vec3 body, float seconds) const {
  if (!fresh(t)) return false;
  if (CouldSee(engine, position_, walking_, heading_, body)) return true;
  return seconds > 0 && walking_ && CouldSee(engine, Ahead(seconds), walking_, heading_, body);
}

}  // namespace creak::bot
