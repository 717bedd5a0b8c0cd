#pragma once
// HidePlace: a bed to crawl under or a chest to climb into.
//
// Designer fields:
//   hidePlaceType        bed (0) or chest (1)
//   enterPlace           object: where the player is put; its yaw centres the look range; required
//   outPlace             object: where the player is put on leaving; required
//   enemyPosition        object: where the enemy stands to catch a hidden player
//   enemyAnimationState  int: the enemy's "HitID" for this place
//   cameraAnimationName  clip name: the player's camera clip of the catch here
//   clampCameraX         (min, max) degrees of yaw, relative to enterPlace's yaw
//   clampCameraY         (min, max) degrees of pitch, absolute
//   hideSound, unhideSound  clip names (optional)
//   hidePlaceAnimation   Animation (optional); hidePlaceHideAnimationName,
//                        hidePlaceUnhideAnimationName its clips
// Run-time state: playerController (the object tagged "Player").
//
// The player and the enemy reach it as a HideSpot (player/hide_spot.h).

#include <string>

#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "player/hide_spot.h"

namespace creak {

class PlayerController;

enum class HidePlaceType { bed = 0, chest = 1 };

class HidePlace : public HideSpot {
 public:
  HidePlaceType hidePlaceType = HidePlaceType::bed;
  platform::ObjectRef enterPlace;
  platform::ObjectRef outPlace;
  platform::ObjectRef enemyPosition;
  int enemyAnimationState = 0;
  std::string cameraAnimationName;
  platform::Vec2 clampCameraX{-60, 60};
  platform::Vec2 clampCameraY{-30, 30};
  std::string hideSound, unhideSound;
  platform::Ref<platform::Animation> hidePlaceAnimation;
  std::string hidePlaceHideAnimationName, hidePlaceUnhideAnimationName;
  platform::Ref<PlayerController> playerController;

  /// Hides the player here (bound to the place's interact event).
  void Interact();
  /// Brings the player out (the player's "Unhide" button).
  void ExitHidePlace() override;

  bool IsBed() const override;
  platform::GameObject* EnemyCatchSpot() const override;
  int EnemyHitID() const override;
  const std::string& CatchCameraClip() const override;
  void PlayUnhideClip() override;

  void Awake() override;
};

}  // namespace creak
