#pragma once
// What the bot knows of the enemy: only what a player could. It sees the
// enemy when a point of its figure lies inside the camera's view and a ray
// from the camera reaches it with nothing in between; it hears it when a
// sound of the enemy's plays within hearing; and it knows it is seen when
// the danger ambience swells (it rises only while the enemy sees the
// player). It never reads the enemy's own fields: the enemy is found as
// the level file places it (the object tagged "Enemy") and only its
// figure's position and its sounds are used.

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"

namespace creak::bot {

struct EnemyNews {
  bool seenNow = false;       // in view this frame
  bool heardNow = false;      // a sound of it plays within hearing this frame
  bool spotsPlayer = false;   // the danger ambience rose this frame, or holds at full
  bool known = false;         // a position is known (seen or heard at some time)
  platform::Vec3 position;    // where it was last seen or heard, metres
  double lastContact = -1e9;  // game time it was last seen, heard close or felt to spot the player
  double lastHeard = -1e9;    // game time it was last heard on the player's floor, near or far
};

class Senses {
 public:
  static constexpr float kHearing = 9.0f;       // metres a sound of the enemy is heard
  static constexpr float kCloseHearing = 4.5f;  // metres within which a heard enemy is a threat

  /// Looks and listens once, after a frame at game time `t`. `camera` is
  /// the player's camera object; `danger` the level's danger ambience (may
  /// be null).
  void Observe(platform::Engine& engine, double t, platform::GameObject* camera,
               const platform::GameObject* danger);
  const EnemyNews& news() const { return news_; }
  /// Forgets everything (a new level).
  void Reset();

 private:
  bool Sees(platform::Engine& engine, platform::GameObject& camera, platform::GameObject& enemy) const;
  EnemyNews news_;
  float lastDangerVolume_ = 0;
};

}  // namespace creak::bot
