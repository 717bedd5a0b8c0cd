/*
 * Fills a type registry with the player's two component types, tying each text name to a member of
 * the C++ class. Every entry is a name and a member pointer, chained onto the Add call for its
 * type. Nothing is created or run here; the caller hands in the registry and gets it back with the
 * entries added.
 */
#include "player/player_types.h"

#include "inventory/inventory.h"
#include "platform/core/type_registry.h"
#include "player/joystick_controll.h"
#include "player/player_controller.h"

namespace creak {

// The names are plain strings, so renaming a member in C++ does not rename its entry. Odd
// spellings such as "mouseSensetivity" are part of the name, and whatever looks an entry up must
// use the same spelling.
void RegisterPlayerTypes(platform::TypeRegistry& r) {
  // Required belongs to the entry just before it: gameControll, cameraTransform and
  // cameraAnimation. The controller still tests these references before using them. inventory,
  // characterController and audioSource are State entries because Awake looks them up on the
  // object.
  r.Add<PlayerController>("PlayerController")
      .Field("gameControll", &PlayerController::gameControll)
      .Required()
      .State("inventory", &PlayerController::inventory)
      .Field("walkSpeed", &PlayerController::walkSpeed)
      .Field("crouchSpeed", &PlayerController::crouchSpeed)
      .Field("locked", &PlayerController::locked)
      .Field("lockedMovement", &PlayerController::lockedMovement)
      .State("canBeCatchen", &PlayerController::canBeCatchen)
      .State("characterController", &PlayerController::characterController)
      .State("currentSpeed", &PlayerController::currentSpeed)
      .State("playerMoving", &PlayerController::playerMoving)
      .Field("mouseSensetivity", &PlayerController::mouseSensetivity)
      .Field("cameraTransform", &PlayerController::cameraTransform)
      .Required()
      .State("pitchAngle", &PlayerController::pitchAngle)
      .State("yawAngle", &PlayerController::yawAngle)
      .Field("cameraAnimation", &PlayerController::cameraAnimation)
      .Required()
      .Field("cameraHitAnimName", &PlayerController::cameraHitAnimName)
      .Field("cameraIdleAnimName", &PlayerController::cameraIdleAnimName)
      .Field("cameraMoveAnimName", &PlayerController::cameraMoveAnimName)
      .Field("crouchLerpSpeed", &PlayerController::crouchLerpSpeed)
      .Field("normalHeight", &PlayerController::normalHeight)
      .Field("crouchHeight", &PlayerController::crouchHeight)
      .Field("cameraNormalOffset", &PlayerController::cameraNormalOffset)
      .Field("cameraCrouchOffset", &PlayerController::cameraCrouchOffset)
      .Field("obstacleLayers", &PlayerController::obstacleLayers)
      .Field("clampByY", &PlayerController::clampByY)
      .Field("clampXaxis", &PlayerController::clampXaxis)
      .Field("clampYaxis", &PlayerController::clampYaxis)
      .Field("legsFixTime", &PlayerController::legsFixTime)
      .State("crouch", &PlayerController::crouch)
      .Field("imageStand", &PlayerController::imageStand)
      .Field("imageCrouch", &PlayerController::imageCrouch)
      .Field("imageExitHidePlace", &PlayerController::imageExitHidePlace)
      .State("hidePlace", &PlayerController::hidePlace)
      .State("audioSource", &PlayerController::audioSource)
      .Field("footSteps", &PlayerController::footSteps)
      .Field("legBreakSound", &PlayerController::legBreakSound)
      .State("falling", &PlayerController::falling)
      .Method("CatchPlayer", &PlayerController::CatchPlayer)
      .Method("Hide", &PlayerController::Hide)
      .Method("FootStepPlay", &PlayerController::FootStepPlay);

  // The axis names are read when the component is enabled, so a change takes effect at the next
  // enable. Start fills in background and handle, overwriting what they held.
  r.Add<JoystickControll>("JoystickControll")
      .Field("horizontalAxisName", &JoystickControll::horizontalAxisName)
      .Field("verticalAxisName", &JoystickControll::verticalAxisName)
      .State("inputVector", &JoystickControll::inputVector)
      .State("background", &JoystickControll::background)
      .State("handle", &JoystickControll::handle);
}

}  // namespace creak
