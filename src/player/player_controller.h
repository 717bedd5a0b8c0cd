#pragma once
// PlayerController: the first-person player, a capsule character controller
// with a camera child.
//
// Designer fields (units; defaults):
//   gameControll          GameControll    the session (overlays, enemy, inventory); required
//   walkSpeed, crouchSpeed float m/s       (3, 1.5)
//   locked                bool             no look, no unhide, no movement (false)
//   lockedMovement        bool             look only: no move, crouch, fall check or drop (false)
//   mouseSensetivity      float            look sensitivity; 2 x this = degrees/s at axis 1 (50)
//   cameraTransform       object           the camera, a child of the player; required
//   cameraAnimation       Animation        the camera's clip player; required
//   cameraHitAnimName, cameraIdleAnimName, cameraMoveAnimName   clip names
//   crouchLerpSpeed       float 1/s        height and camera glide rate (10)
//   normalHeight, crouchHeight          float m  capsule heights (1.8, 1.0)
//   cameraNormalOffset, cameraCrouchOffset float m camera local height (1.6, 0.8)
//   obstacleLayers        layer mask       what blocks standing up (all but 2)
//   clampByY              bool             yaw clamped to clampYaxis (false)
//   clampXaxis            (min, max) deg   pitch limits (-90, 90)
//   clampYaxis            (min, max) deg   yaw limits while clampByY (0, 360)
//   legsFixTime           float s          movement locked after a hard landing (3)
//   imageStand, imageCrouch, imageExitHidePlace   UI images (optional)
//   footSteps             clip names       at least two; element 0 is never played
//   legBreakSound         clip name
// Run-time state (dumped): inventory, canBeCatchen, characterController,
//   currentSpeed, playerMoving, pitchAngle, yawAngle, crouch, hidePlace,
//   audioSource, falling.

#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/core/sequence.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/image.h"
#include "player/hide_spot.h"
#include "player/player_session.h"

namespace creak {

class Inventory;

class PlayerController : public platform::Component {
 public:
  platform::Ref<PlayerSession> gameControll;
  platform::Ref<Inventory> inventory;
  float walkSpeed = 3.0f;
  float crouchSpeed = 1.5f;
  bool locked = false;
  bool lockedMovement = false;
  bool canBeCatchen = false;
  platform::Ref<platform::CharacterController> characterController;
  float currentSpeed = 0;
  bool playerMoving = false;
  float mouseSensetivity = 50.0f;
  platform::ObjectRef cameraTransform;
  float pitchAngle = 0;
  float yawAngle = 0;
  platform::Ref<platform::Animation> cameraAnimation;
  std::string cameraHitAnimName, cameraIdleAnimName, cameraMoveAnimName;
  float crouchLerpSpeed = 10.0f;
  float normalHeight = 1.8f;
  float crouchHeight = 1.0f;
  float cameraNormalOffset = 1.6f;
  float cameraCrouchOffset = 0.8f;
  platform::LayerMask obstacleLayers = platform::LayerMask::Default();
  bool clampByY = false;
  platform::Vec2 clampXaxis{-90, 90};
  platform::Vec2 clampYaxis{0, 360};
  float legsFixTime = 3.0f;
  bool crouch = false;
  platform::Ref<platform::Image> imageStand, imageCrouch, imageExitHidePlace;
  platform::Ref<HideSpot> hidePlace;
  platform::Ref<platform::AudioSource> audioSource;
  std::vector<std::string> footSteps;
  std::string legBreakSound;
  bool falling = false;

  /// Catch by the enemy: 1 grab, 2 strike, 3 pulled out of a bed (plays
  /// `cameraAnimName`), 4 the blow lands; other modes do nothing.
  void CatchPlayer(int mode, std::string cameraAnimName);
  /// 1 enters a hide place (hidePlace already set); any other value leaves.
  void Hide(int mode);
  /// Bound to the camera walk clip's events.
  void FootStepPlay();

  void Awake() override;
  void Update() override;

  static constexpr float kFallSpeed = -7.0f;      // m/s downwards that makes a fall hard
  static constexpr float kOpenHeadroom = 3.0f;    // m reported when nothing is above
  static constexpr float kHeadroomProbe = 10.0f;  // m the headroom cast reaches

 private:
  void Look();
  void CheckUnhideInput();
  void Move();
  void UpdateCrouchAndFall();
  void ToggleCrouch();
  /// Free height above the capsule's bottom along the body's up axis.
  float MeasureHeadroom();
  void BreakLegs();
  platform::Sequence FixLegs();
  /// Capsule height and camera height set at once, not glided.
  void SetHeightAtOnce(float height, float cameraOffset);
  void DropHeldItem();
};

}  // namespace creak
