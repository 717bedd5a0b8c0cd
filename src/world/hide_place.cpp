/*
 * Moves the player into and out of a hiding place and changes the limits of the player's look.
 * Awake finds the PlayerController that the other calls work on; Interact stores this place in it
 * and ExitHidePlace clears it again. Both write straight into the controller's fields, so a new
 * limit set on entry needs its undoing in ExitHidePlace. The other methods serve code that knows
 * the place only as a HideSpot.
 */
#include "world/hide_place.h"

#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "player/player_controller.h"

namespace creak {

CREAK_COMPONENT(HidePlace) {
  component.Enum("hidePlaceType", &HidePlace::hidePlaceType, {{"bed", 0}, {"chest", 1}})
      .Field("enterPlace", &HidePlace::enterPlace)
      .Required()
      .Note("where the player is put; its yaw centres the look range")
      .Field("outPlace", &HidePlace::outPlace)
      .Required()
      .Note("where the player is put on leaving")
      .Field("enemyPosition", &HidePlace::enemyPosition)
      .Note("where the enemy stands to catch a hidden player")
      .Field("enemyAnimationState", &HidePlace::enemyAnimationState)
      .Note("the enemy's \"HitID\" for this place")
      .Field("cameraAnimationName", &HidePlace::cameraAnimationName)
      .Note("the player's camera clip of the catch here")
      .Field("clampCameraX", &HidePlace::clampCameraX)
      .Unit("degrees")
      .Note("(min, max) yaw, relative to enterPlace's yaw")
      .Field("clampCameraY", &HidePlace::clampCameraY)
      .Unit("degrees")
      .Note("(min, max) pitch, absolute")
      .Field("hideSound", &HidePlace::hideSound)
      .Note("optional")
      .Field("unhideSound", &HidePlace::unhideSound)
      .Note("optional")
      .Field("hidePlaceAnimation", &HidePlace::hidePlaceAnimation)
      .Note("optional")
      .Field("hidePlaceHideAnimationName", &HidePlace::hidePlaceHideAnimationName)
      .Note("clip of hidePlaceAnimation")
      .Field("hidePlaceUnhideAnimationName", &HidePlace::hidePlaceUnhideAnimationName)
      .Note("clip of hidePlaceAnimation")
      .Field("prompt", &HidePlace::prompt)
      .Note("what the probe shows at the object that hides the player here")
      .State("playerController", &HidePlace::playerController)
      .Note("of the object tagged \"Player\", from Awake")
      .Method("Interact", &HidePlace::Interact)
      .Note("hides the player here")
      .Method("ExitHidePlace", &HidePlace::ExitHidePlace)
      .Note("brings the player out");
}

void HidePlace::Awake() {
  // Looked up once, here; a player object created later is not picked up.
  platform::GameObject* player = engine().FindWithTag("Player");
  playerController = player ? player->GetComponent<PlayerController>() : nullptr;
  if (!playerController)
    Log("HidePlace \"" + gameObject().name() +
        "\": no object tagged \"Player\" with a PlayerController; nobody can hide here");
}

void HidePlace::Interact() {
  PlayerController* pc = playerController.Get();
  platform::GameObject* enter = enterPlace.Get();
  // Both are checked before anything changes, so an incomplete place leaves the player untouched
  // instead of half hidden.
  if (!pc || !enter) return;
  // While this is set, the interaction probe shows no prompt.
  pc->hidePlace = this;
  pc->Hide(1);
  platform::Transform& body = pc->transform();
  body.SetPosition(enter->transform().position());
  body.SetRotation(enter->transform().rotation());
  float yaw = enter->transform().eulerAngles().y;
  pc->clampByY = true;
  // The axis names cross over: clampCameraX is the sideways look, which is a turn about the y
  // axis, and clampCameraY becomes the x axis range. With a heading of 90 and the default -60 to
  // 60, yaw may run from 30 to 150. The sums are not wrapped, so a heading of 350 gives 290 to
  // 410, and the yaw set below must start from the same unwrapped heading.
  pc->clampYaxis = {yaw + clampCameraX.x, yaw + clampCameraX.y};
  pc->clampXaxis = clampCameraY;
  // The look range is centred on the place's heading, so the accumulated
  // yaw starts there too (otherwise the first frame snaps to a limit).
  pc->yawAngle = yaw;
  if (platform::Animation* anim = hidePlaceAnimation.Get()) anim->Play(hidePlaceHideAnimationName);
  if (!hideSound.empty()) platform::Audio::PlayClipAtPoint(engine(), hideSound, transform().position(), 1.0f);
}

// Does not compare this place with pc->hidePlace, so call it on the place the player is in.
void HidePlace::ExitHidePlace() {
  PlayerController* pc = playerController.Get();
  platform::GameObject* out = outPlace.Get();
  if (!pc || !out) return;
  platform::Transform& body = pc->transform();
  body.SetPosition(out->transform().position());
  body.SetRotation(out->transform().rotation());
  // Pitch returns to a fixed range, straight up to straight down, not to whatever held before
  // hiding. clampYaxis keeps its old numbers with clampByY switched off.
  pc->clampXaxis = {-90, 90};
  pc->clampByY = false;
  pc->hidePlace.Reset();
  pc->Hide(0);
  if (platform::Animation* anim = hidePlaceAnimation.Get()) anim->Play(hidePlaceUnhideAnimationName);
  if (!unhideSound.empty())
    platform::Audio::PlayClipAtPoint(engine(), unhideSound, transform().position(), 1.0f);
}

bool HidePlace::IsBed() const { return hidePlaceType == HidePlaceType::bed; }

// Can be null, because enemyPosition is not a required field.
platform::GameObject* HidePlace::EnemyCatchSpot() const { return enemyPosition.Get(); }

int HidePlace::EnemyHitID() const { return enemyAnimationState; }

const std::string& HidePlace::CatchCameraClip() const { return cameraAnimationName; }

// Plays the clip alone: the player stays where it is, the look limits remain and no sound is made.
void HidePlace::PlayUnhideClip() {
  if (platform::Animation* anim = hidePlaceAnimation.Get()) anim->Play(hidePlaceUnhideAnimationName);
}

}  // namespace creak
