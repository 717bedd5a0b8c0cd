#pragma once
// PlayerController: the first-person player, a capsule character controller
// with a camera child. It reads the virtual input every frame: the look
// axes turn the body (yaw) and the camera (pitch) at 2 x mouseSensetivity
// degrees per second per unit of axis, within the pitch limits (and the yaw
// limits while clampByY); the movement axes walk it at the walk or crouch
// speed (m/s). "Crouch" toggles crouching on the ground (standing up only
// with room above, measured against the obstacle layers); height and camera
// glide at crouchLerpSpeed per second. "Unhide" leaves a hide place, "Drop"
// drops the held item.
//
// Falling faster than 7 m/s and landing breaks the legs: blood overlay,
// crouched, movement locked for legsFixTime seconds; hiding meanwhile does
// not stop the healing (the blood fades on time, and the player leaves the
// hide place with the legs locked until then). `locked` stops look,
// unhide and movement (a catch); `lockedMovement` keeps the look only
// (hiding, broken legs). The camera's move clip plays while the body moves
// faster than 0.5 m/s (at a rate of currentSpeed / 4), the idle clip
// otherwise and whenever hiding, broken legs or a grab stop the body; the
// move clip's events call FootStepPlay, which plays a random footstep other
// than the first at volume currentSpeed / 6. At that rate one pass of a
// move clip of L seconds covers 4 x L metres: a clip with two footsteps
// gives steps of 2 x L metres at any speed.
// The stand, crouch and exit-hide-place images show which state it is in.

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
  bool invertLook = false;  // "Mouse Y" turns the pitch the other way (the "InvertLook" setting)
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
  /// Not walking any more (hidden, legs broken, grabbed): playerMoving off
  /// and the camera's idle clip, so neither the walk's head bob nor its
  /// footsteps go on while the body stands.
  void StandStill();
  /// Capsule height and camera height set at once, not glided.
  void SetHeightAtOnce(float height, float cameraOffset);
  void DropHeldItem();

  // A hard landing's FixLegs is pending: the legs are still broken.
  bool legsBroken_ = false;
};

}  // namespace creak
