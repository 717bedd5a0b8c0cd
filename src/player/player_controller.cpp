/*
 * Runs the first-person player frame by frame: look first, then the unhide button, then walking,
 * crouching and fall detection. Two locks cut this path short, `locked` after the ground check and
 * `lockedMovement` after the unhide button. Hard landings, hiding and catches come in from the
 * side and set the locks, pose, speed and images together, since the per-frame steps that would
 * otherwise adjust them may be skipped. A hard landing also starts a timed sequence that later
 * lifts its lock, unless the player is hiding by then.
 */
#include "player/player_controller.h"

#include "inventory/inventory.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"

namespace creak {

// Each Unit, Min, Required or Note call describes the entry named just before it, so a new entry
// must not be put between an entry and its details.
CREAK_COMPONENT(PlayerController) {
  component.Field("gameControll", &PlayerController::gameControll)
      .Required()
      .Note("the level's GameControll, as its PlayerSession: overlays, enemy, inventory")
      .State("inventory", &PlayerController::inventory)
      .Field("walkSpeed", &PlayerController::walkSpeed)
      .Unit("m/s")
      .Min(0)
      .Field("crouchSpeed", &PlayerController::crouchSpeed)
      .Unit("m/s")
      .Min(0)
      .Field("locked", &PlayerController::locked)
      .Note("no look, no unhide, no movement")
      .Field("lockedMovement", &PlayerController::lockedMovement)
      .Note("look only: no move, crouch, fall check or drop")
      .State("canBeCatchen", &PlayerController::canBeCatchen)
      .Note("on the ground this frame")
      .State("characterController", &PlayerController::characterController)
      .State("currentSpeed", &PlayerController::currentSpeed)
      .Unit("m/s")
      .State("playerMoving", &PlayerController::playerMoving)
      .Field("mouseSensetivity", &PlayerController::mouseSensetivity)
      .Note("look sensitivity; 2 x this = degrees/s at axis 1")
      .Field("invertLook", &PlayerController::invertLook)
      .Note("a positive \"Mouse Y\" looks down; set from the \"InvertLook\" setting")
      .Field("cameraTransform", &PlayerController::cameraTransform)
      .Required()
      .Note("the camera, a child of the player")
      .State("pitchAngle", &PlayerController::pitchAngle)
      .Unit("degrees")
      .State("yawAngle", &PlayerController::yawAngle)
      .Unit("degrees")
      .Field("cameraAnimation", &PlayerController::cameraAnimation)
      .Required()
      .Note("the camera's clip player")
      .Field("cameraHitAnimName", &PlayerController::cameraHitAnimName)
      .Note("clip of the enemy's strike")
      .Field("cameraIdleAnimName", &PlayerController::cameraIdleAnimName)
      .Field("cameraMoveAnimName", &PlayerController::cameraMoveAnimName)
      .Field("crouchLerpSpeed", &PlayerController::crouchLerpSpeed)
      .Unit("1/s")
      .Note("height and camera glide rate")
      .Field("normalHeight", &PlayerController::normalHeight)
      .Unit("m")
      .Note("capsule height standing")
      .Field("crouchHeight", &PlayerController::crouchHeight)
      .Unit("m")
      .Note("capsule height crouching")
      .Field("cameraNormalOffset", &PlayerController::cameraNormalOffset)
      .Unit("m")
      .Note("camera local height standing")
      .Field("cameraCrouchOffset", &PlayerController::cameraCrouchOffset)
      .Unit("m")
      .Note("camera local height crouching")
      .Field("obstacleLayers", &PlayerController::obstacleLayers)
      .Note("what blocks standing up")
      .Field("clampByY", &PlayerController::clampByY)
      .Note("yaw kept within clampYaxis")
      .Field("clampXaxis", &PlayerController::clampXaxis)
      .Unit("degrees")
      .Note("(min, max) pitch")
      .Field("clampYaxis", &PlayerController::clampYaxis)
      .Unit("degrees")
      .Note("(min, max) yaw while clampByY")
      .Field("legsFixTime", &PlayerController::legsFixTime)
      .Unit("s")
      .Note("movement locked after a hard landing")
      .State("crouch", &PlayerController::crouch)
      .Field("imageStand", &PlayerController::imageStand)
      .Note("optional")
      .Field("imageCrouch", &PlayerController::imageCrouch)
      .Note("optional")
      .Field("imageExitHidePlace", &PlayerController::imageExitHidePlace)
      .Note("optional")
      .State("hidePlace", &PlayerController::hidePlace)
      .Note("the hide place the player is in")
      .State("audioSource", &PlayerController::audioSource)
      .Field("footSteps", &PlayerController::footSteps)
      .Note("clip names, at least two; element 0 is never played")
      .Field("legBreakSound", &PlayerController::legBreakSound)
      .State("falling", &PlayerController::falling)
      .Method("CatchPlayer", &PlayerController::CatchPlayer)
      .Note("1 grab, 2 strike, 3 pulled out of a bed (plays the clip), 4 the blow lands")
      .Method("Hide", &PlayerController::Hide)
      .Note("1 enters a hide place (hidePlace already set); any other value leaves")
      .Method("FootStepPlay", &PlayerController::FootStepPlay)
      .Note("bound to the camera walk clip's events");
}

namespace {

// An unset image is skipped, which is what makes the state images optional.
void Show(const platform::Ref<platform::Image>& image, bool shown) {
  if (platform::Image* i = image.Get()) i->SetEnabled(shown);
}

}  // namespace

void PlayerController::Awake() {
  audioSource = GetComponent<platform::AudioSource>();
  inventory = GetComponent<Inventory>();
  characterController = GetComponent<platform::CharacterController>();
  pitchAngle = 0;
  currentSpeed = walkSpeed;
  Show(imageStand, true);
  Show(imageCrouch, false);
  Show(imageExitHidePlace, false);
}

void PlayerController::Update() {
  platform::CharacterController* cc = characterController.Get();
  // Updated before the lock test, so the ground flag stays current while the player is locked.
  canBeCatchen = cc && cc->isGrounded();
  if (locked) return;
  Look();
  // Has to come before the lockedMovement test: hiding sets that lock, and the player could not
  // leave the place if the button were read after it.
  CheckUnhideInput();
  if (!lockedMovement) {
    Move();
    UpdateCrouchAndFall();
  }
}

void PlayerController::Look() {
  const platform::VirtualInput& in = engine().input();
  float dt = engine().time().deltaTime;
  // With a sensitivity of 50, an axis at 1 and a frame of 0.02 s, the turn is 1 x 100 x 0.02 = 2
  // degrees.
  float dx = in.GetAxis("Mouse X") * (2 * mouseSensetivity) * dt;
  float dy = in.GetAxis("Mouse Y") * (invertLook ? -1.0f : 1.0f) * (2 * mouseSensetivity) * dt;
  pitchAngle += dy;
  yawAngle += dx;

  platform::GameObject* cam = cameraTransform.Get();
  // A positive pitch looks up, which is a negative Euler X on the camera.
  if (pitchAngle > clampXaxis.y || pitchAngle < clampXaxis.x) {
    // Past a limit the camera is set to the limit itself and dy is zeroed, so the relative turn
    // below adds nothing. From 89 degrees with dy 3, the sum 92 becomes 90 and the camera's X
    // angle becomes -90.
    pitchAngle = pitchAngle > clampXaxis.y ? clampXaxis.y : clampXaxis.x;
    if (cam) {
      platform::Vec3 e = cam->transform().localEulerAngles();
      cam->transform().SetLocalEulerAngles({-pitchAngle, e.y, e.z});
    }
    dy = 0;
  }
  if (clampByY && (yawAngle > clampYaxis.y || yawAngle < clampYaxis.x)) {
    // Same scheme for the body, but with world angles, and dx is zeroed in place of dy.
    yawAngle = yawAngle > clampYaxis.y ? clampYaxis.y : clampYaxis.x;
    platform::Vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, yawAngle, e.z});
    dx = 0;
  }
  if (cam && dy != 0) cam->transform().Rotate(platform::Vec3::Right(), -dy);
  if (dx != 0) transform().Rotate(platform::Vec3::Up(), dx);
}

void PlayerController::CheckUnhideInput() {
  if (HideSpot* place = hidePlace.Get())
    if (engine().input().GetButtonDown("Unhide")) place->ExitHidePlace();
}

void PlayerController::Move() {
  platform::CharacterController* cc = characterController.Get();
  if (!cc) return;
  const platform::VirtualInput& in = engine().input();
  // The axes act along the body's own forward and right, so walking follows the yaw that Look has
  // just applied.
  platform::Vec3 wanted = transform().forward() * (in.GetAxis("Vertical") * currentSpeed) +
                          transform().right() * (in.GetAxis("Horizontal") * currentSpeed);
  cc->SimpleMove(wanted);
  platform::Animation* anim = cameraAnimation.Get();
  // The controller's velocity decides, not the axes, so a player who pushes a stick but does not
  // get anywhere shows the idle clip.
  if (cc->velocity().Length() > 0.5f) {
    playerMoving = true;
    if (anim) {
      anim->Play(cameraMoveAnimName);
      // Walking at 3 m/s plays the clip at 0.75 of its speed, crouching at 1.5 m/s at 0.375.
      anim->SetClipSpeed(cameraMoveAnimName, currentSpeed * 0.25f);
    }
  } else {
    playerMoving = false;
    if (anim) anim->Play(cameraIdleAnimName);
  }
}

void PlayerController::UpdateCrouchAndFall() {
  platform::CharacterController* cc = characterController.Get();
  if (!cc) return;
  float dt = engine().time().deltaTime;
  // Once set, `falling` holds until the ground is reached, so the landing counts as hard even if
  // the speed has already dropped by that frame.
  if (!cc->isGrounded() && cc->velocity().y <= kFallSpeed && !falling) {
    falling = true;
  } else if (cc->isGrounded() && falling) {
    // Cleared first so that one fall breaks the legs once.
    falling = false;
    BreakLegs();
  }

  // Covers a share of the remaining gap each frame. At rate 10 and 0.02 s the share is 0.2, so
  // rising from 1.0 m towards 1.8 m first gives 1.16 m.
  cc->height = platform::Lerp(cc->height, crouch ? crouchHeight : normalHeight, dt * crouchLerpSpeed);
  // Lowers the centre by half the lost height to keep the capsule's bottom in place. At 1.0 m of
  // 1.8 m the centre is -0.4 and the bottom -0.4 - 0.5 = -0.9, the same as standing.
  cc->center = platform::Vec3::Down() * ((normalHeight - cc->height) * 0.5f);

  if (platform::GameObject* cam = cameraTransform.Get()) {
    platform::Vec3 p = cam->transform().localPosition();
    platform::Vec3 target{p.x, crouch ? cameraCrouchOffset : cameraNormalOffset, p.z};
    cam->transform().SetLocalPosition(platform::Lerp(p, target, platform::Clamp01(dt * crouchLerpSpeed)));
  }

  const platform::VirtualInput& in = engine().input();
  if (cc->isGrounded() && in.GetButtonDown("Crouch")) ToggleCrouch();
  // The drop goes through the session's inventory, not through the `inventory` found in Awake.
  if (in.GetButtonDown("Drop"))
    if (PlayerSession* gc = gameControll.Get())
      if (Inventory* inv = gc->PlayerInventory()) inv->DropItem();
}

void PlayerController::ToggleCrouch() {
  // Crouching down needs no check. Standing up needs headroom strictly above normalHeight;
  // otherwise the press changes nothing and the player stays crouched.
  if (!crouch) {
    crouch = true;
    currentSpeed = crouchSpeed;
    Show(imageStand, false);
    Show(imageCrouch, true);
  } else if (MeasureHeadroom() > normalHeight) {
    crouch = false;
    currentSpeed = walkSpeed;
    Show(imageStand, true);
    Show(imageCrouch, false);
  }
}

float PlayerController::MeasureHeadroom() {
  platform::CharacterController* cc = characterController.Get();
  if (!cc) return kOpenHeadroom;
  // Starts from the capsule's current bottom, so the result can be compared with a full standing
  // height whatever the height is now.
  platform::Vec3 bottom = transform().position() + cc->center - platform::Vec3::Up() * (cc->height * 0.5f);
  platform::RaycastHit hit;
  if (platform::Physics::SphereCast(engine(), bottom, cc->radius, transform().up(), hit, kHeadroomProbe,
                                    obstacleLayers))
    return hit.distance;
  // With nothing hit, the fixed 3 m stands for open space. normalHeight must stay below it, or the
  // player could not stand up even in the open.
  return kOpenHeadroom;
}

// Needed where a lock stops UpdateCrouchAndFall, because the glide towards the new height would
// not run.
void PlayerController::SetHeightAtOnce(float height, float cameraOffset) {
  if (platform::CharacterController* cc = characterController.Get()) cc->height = height;
  if (platform::GameObject* cam = cameraTransform.Get())
    cam->transform().SetLocalPosition({0, cameraOffset, 0});
}

void PlayerController::BreakLegs() {
  if (PlayerSession* gc = gameControll.Get()) gc->ScreenBlood(1);
  crouch = true;
  // From here Update skips Move and UpdateCrouchAndFall, so pose, speed, images and clip are all
  // set by hand in this method.
  lockedMovement = true;
  currentSpeed = crouchSpeed;
  Show(imageStand, false);
  Show(imageCrouch, true);
  SetHeightAtOnce(crouchHeight, cameraCrouchOffset);
  if (platform::AudioSource* a = audioSource.Get()) a->PlayOneShot(legBreakSound);
  StandStill();
  // Tells Hide to keep the movement lock if the player leaves a hide place before FixLegs is done.
  legsBroken_ = true;
  StartSequence(FixLegs());
}

platform::Sequence PlayerController::FixLegs() {
  co_await platform::wait(legsFixTime);
  legsBroken_ = false;
  // Healed inside a hide place, the player stays put until he leaves it.
  if (!hidePlace) lockedMovement = false;
  // Outside the hide test, so the blood fades on time in hiding too.
  if (PlayerSession* gc = gameControll.Get()) gc->ScreenBlood(0);
}

void PlayerController::StandStill() {
  playerMoving = false;
  if (platform::Animation* anim = cameraAnimation.Get()) anim->Play(cameraIdleAnimName);
}

void PlayerController::FootStepPlay() {
  // Element 0 is never played, so fewer than two clips leave nothing to play.
  if (footSteps.size() < 2) return;
  // With three clips this should pick index 1 or 2, so it relies on Range leaving out its upper
  // bound.
  int i = engine().random().Range(1, static_cast<int>(footSteps.size()));
  platform::AudioSource* a = audioSource.Get();
  if (!a) return;
  // Walking at 3 m/s gives volume 0.5, crouching at 1.5 m/s gives 0.25.
  a->SetVolume(currentSpeed / 6);
  a->PlayOneShot(footSteps[static_cast<size_t>(i)]);
}

// The caller looks after hidePlace: this method neither sets nor clears it, while CheckUnhideInput
// and FixLegs act on it.
void PlayerController::Hide(int mode) {
  if (mode == 1) {
    if (PlayerSession* gc = gameControll.Get()) gc->PlayerHid();
    // Broken legs go on healing in hiding (FixLegs keeps running), so the
    // blood still fades and the legs are whole when their time is up.
    StandStill();
    Show(imageExitHidePlace, true);
    crouch = true;
    // Leaves Look and the unhide button working. `currentSpeed` can stay as it is, since the
    // leaving branch sets it again.
    lockedMovement = true;
    SetHeightAtOnce(crouchHeight, cameraCrouchOffset);
  } else {
    Show(imageExitHidePlace, false);
    crouch = false;
    lockedMovement = legsBroken_;  // out with legs still broken: FixLegs frees them
    currentSpeed = walkSpeed;
    SetHeightAtOnce(normalHeight, cameraNormalOffset);
    Show(imageStand, true);
    Show(imageCrouch, false);
  }
}

void PlayerController::CatchPlayer(int mode, std::string cameraAnimName) {
  PlayerSession* gc = gameControll.Get();
  platform::Animation* anim = cameraAnimation.Get();
  switch (mode) {
    case 1:
      // This also ends a pending FixLegs, which can then no longer clear legsBroken_ or fade the
      // blood. The flag is therefore cleared here, and the fade comes with mode 4.
      StopAllSequences();
      legsBroken_ = false;
      StandStill();
      DropHeldItem();
      locked = true;
      SetHeightAtOnce(normalHeight, cameraNormalOffset);
      crouch = false;
      currentSpeed = walkSpeed;
      Show(imageStand, true);
      Show(imageCrouch, false);
      break;
    case 2:
      // Does not lock the player itself; it counts on the grab of mode 1 having done so.
      if (anim) anim->Play(cameraHitAnimName);
      if (gc) gc->ScreenFade(2);
      break;
    case 3:
      // Does the work of grab and strike in one call: clip, drop, lock and the later of the two
      // death fades.
      if (anim) anim->Play(cameraAnimName);
      DropHeldItem();
      crouch = false;
      locked = true;
      currentSpeed = walkSpeed;
      Show(imageStand, true);
      Show(imageCrouch, false);
      if (gc) gc->ScreenFade(3);
      break;
    case 4:
      if (gc) gc->ScreenBlood(0);
      break;
    default:
      break;
  }
}

void PlayerController::DropHeldItem() {
  // Without a session or an inventory the drop is skipped and the catch goes on.
  if (PlayerSession* gc = gameControll.Get())
    if (Inventory* inv = gc->PlayerInventory()) inv->DropItem();
}

}  // namespace creak
