#pragma once
// HidePlace: a bed to crawl under or a chest to climb into. Interact (bound
// to the place's interact event) puts the player at the enter place, crouched
// and able only to look: yaw within clampCameraX of the enter place's
// heading, pitch within clampCameraY. ExitHidePlace (the player's "Unhide")
// puts the player at the out place and frees the look again. Both play the
// place's own clip and sound when given. The enemy catches a hidden player
// from the enemy position with its "HitID" and the player's camera clip of
// this place.
// The player is the object tagged "Player"; without one (logged at Awake)
// nobody can hide here.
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
  std::string prompt = "Hide";  // shown by the probe at the object that hides the player here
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
