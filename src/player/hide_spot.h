#pragma once
// HideSpot: what the player and the enemy need from a place the player
// hides in. The world's hide place component derives from it in place of
// platform::Component:
//
//   class HidePlace : public creak::HideSpot { ... };
//
// so the player's `hidePlace` and the enemy's `checkHidePlace` hold it by
// handle as any component reference.

#include <string>

#include "platform/core/component.h"

namespace platform {
class GameObject;
}

namespace creak {

class HideSpot : public platform::Component {
 public:
  /// Brings the player out (the player's "Unhide" button).
  virtual void ExitHidePlace() = 0;

  // ---- the enemy's catch of a player hidden here ----
  /// A bed, which the enemy pulls the player out from; otherwise a chest,
  /// which it opens.
  virtual bool IsBed() const = 0;
  /// Where the enemy stands to catch; null when the place has none. Valid
  /// until the end of the frame.
  virtual platform::GameObject* EnemyCatchSpot() const = 0;
  /// The enemy's "HitID" for the catch here.
  virtual int EnemyHitID() const = 0;
  /// The player's camera clip of the catch here (a bed's).
  virtual const std::string& CatchCameraClip() const = 0;
  /// Plays the place's unhide clip on its own clip player (a chest's lid
  /// flung open); nothing without one.
  virtual void PlayUnhideClip() = 0;
};

}  // namespace creak
