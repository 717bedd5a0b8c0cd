#pragma once
// Where the enemy's eyes could reach, as a player judges it: from where it
// was last heard or seen (bot/senses.h) and the way it was walking then,
// and the level's walls. The enemy sees a player within its sight range,
// inside the cone its head faces (about the way it walks) and on an
// unblocked line; a player who judges it that way keeps out of that cone
// rather than waiting to be seen.
//
// Positions are metres, times game seconds. Nothing here reads the enemy's
// own fields: only what EnemyNews holds.

#include "bot/senses.h"
#include "platform/core/engine.h"
#include "platform/math/vec.h"

namespace creak::bot {

class EnemyWatch {
 public:
  static constexpr float kSightRange = 13.0f;       // metres judged within its sight (a little beyond it)
  static constexpr float kHalfCone = 75.0f;         // degrees either side of its way judged within view
  static constexpr double kFresh = 0.75;            // seconds a heard or seen position counts as where it is
  static constexpr float kWalkSpeed = 1.6f;         // metres a second it is judged to walk
  static constexpr float kMovedToHaveAWay = 0.35f;  // metres moved over half a second that give it a way
  static constexpr float kReach = 1.2f;             // metres (flat) within which its way does not matter

  /// Takes the senses' news after a frame at game time `t`.
  void Observe(double t, const EnemyNews& news);
  void Reset();

  /// A position known from the last kFresh seconds.
  bool fresh(double t) const { return known_ && t - at_ <= kFresh; }
  /// Game time it was last heard or seen, on any floor.
  double lastHeard() const { return at_; }
  platform::Vec3 position() const { return position_; }
  /// Whether it walks, and which way (unit, horizontal).
  bool walking() const { return walking_; }
  platform::Vec3 heading() const { return heading_; }
  /// Where it is judged to be `seconds` from now: on along its way.
  platform::Vec3 Ahead(float seconds) const;
  /// Whether a body at `body` (its middle, the player object's position)
  /// could be seen by the enemy at `from`, walking `heading` (or standing
  /// when `walking` is false: then any way): within range, in the cone and
  /// on a line the walls do not block.
  static bool CouldSee(platform::Engine& engine, platform::Vec3 from, bool walking, platform::Vec3 heading,
                       platform::Vec3 body);
  /// CouldSee from where it is now and from where it is judged to be
  /// `seconds` from now.
  bool Watches(platform::Engine& engine, double t, platform::Vec3 body, float seconds) const;

 private:
  bool known_ = false;
  double at_ = -1e9;
  platform::Vec3 position_;
  // Positions a quarter second apart, the newest last.
  platform::Vec3 trail_[3];
  int trailCount_ = 0;
  double nextTrail_ = 0;
  bool walking_ = false;
  platform::Vec3 heading_;
};

}  // namespace creak::bot
