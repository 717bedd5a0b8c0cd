/*
 * Runs a door as a three-value state, with a sound and a clip for each change. Uses come in
 * through a DoorSiders, which passes its side number to the Door it refers to; the Door then
 * rattles, opens or closes. Two separate holds keep it shut, the locked flag and locksCount, and
 * both must be gone before it swings.
 */
#include "world/door.h"

#include "ads/ads_manger.h"
#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace creak {

CREAK_COMPONENT(Door) {
  component.Field("animationDoor", &Door::animationDoor)
      .Required()
      .Note("plays the door's clips")
      .Field("openNameA", &Door::openNameA)
      .Note("clip: open towards side A")
      .Field("openNameB", &Door::openNameB)
      .Note("clip: open towards side B")
      .Field("closeNameA", &Door::closeNameA)
      .Note("clip: close a door open towards A")
      .Field("closeNameB", &Door::closeNameB)
      .Note("clip: close a door open towards B")
      .Field("tryOpenName", &Door::tryOpenName)
      .Note("clip: the rattle of a locked or lock-held door")
      .Field("locked", &Door::locked)
      .Note("the door needs its key")
      .Field("openSound", &Door::openSound)
      .Field("closeSound", &Door::closeSound)
      .Field("tryOpenSound", &Door::tryOpenSound)
      .Field("unlockSound", &Door::unlockSound)
      .Field("keyID", &Door::keyID)
      .Note("item id of the key")
      .State("state", &Door::state)
      .Range(0, 2)
      .Note("0 closed, 1 open towards side A, 2 open towards side B; saved")
      .Field("locksCount", &Door::locksCount)
      .Min(0)
      .Note("Lock objects still holding the door shut")
      .Field("prompt", &Door::prompt)
      .Note("the probe's prompt at the closed door when it will open")
      .Field("closePrompt", &Door::closePrompt)
      .Note("the probe's prompt at the open door")
      .Field("lockedPrompt", &Door::lockedPrompt)
      .Note("the probe's prompt while locked or held by a lock")
      .Field("unlockPrompt", &Door::unlockPrompt)
      .Note("the probe's prompt while locked with its key in the hand and no lock holding it")
      .Method("InteractDoor", &Door::InteractDoor)
      .Note("uses the door from side 0 (A) or another (B); ignored while a clip of it plays")
      .Method("UnlockDoor", &Door::UnlockDoor)
      .Note("removes the key lock: an interstitial request and the unlock sound; the door stays")
      .Method("UpdateState", &Door::UpdateState)
      .Note("after a lock let go: with no lock left the door's rigid body goes to physics")
      .Method("LoadState", &Door::LoadState)
      .Note("after a restore: puts the door's pose back, silently");
}

CREAK_COMPONENT(DoorSiders) {
  component.Field("doorSideID", &DoorSiders::doorSideID)
      .Note("0 = side A, any other value = side B")
      .Field("genDoor", &DoorSiders::genDoor)
      .Required()
      .Note("the door this side belongs to")
      .Method("InteractWithDoor", &DoorSiders::InteractWithDoor)
      .Note("uses the door from this side");
}

const std::string& Door::PromptFor(int heldItemID) const {
  // Tested first, since the next line answers every locked door with lockedPrompt. With keyID 5
  // and locksCount 0, item 5 in the hand gives unlockPrompt and item 4 gives lockedPrompt.
  if (locked && locksCount == 0 && heldItemID == keyID) return unlockPrompt;
  if (locked || locksCount != 0) return lockedPrompt;
  return state == 0 ? prompt : closePrompt;
}

void Door::Sound(const std::string& clip) {
  platform::Audio::PlayClipAtPoint(engine(), clip, transform().position(), 1.0f);
}

void Door::Play(const std::string& clip) {
  if (platform::Animation* anim = animationDoor.Get()) anim->Play(clip);
}

// state changes as soon as the clip starts, so during a swing it already names the pose the door
// is heading for. Without an Animation the sound and the state still change and only the clip is
// missing.
void Door::InteractDoor(int side) {
  platform::Animation* anim = animationDoor.Get();
  // A door cannot be turned back in mid-swing.
  if (anim && anim->IsPlaying()) return;
  // Comes before the state test, so even an open door rattles instead of closing while something
  // holds it.
  if (locked || locksCount != 0) {
    Sound(tryOpenSound);
    Play(tryOpenName);
    return;
  }
  if (state == 0) {
    Sound(openSound);
    if (side == 0) {
      Play(openNameA);
      state = 1;
    } else {
      Play(openNameB);
      state = 2;
    }
    return;
  }
  Sound(closeSound);
  // The side used does not matter for closing: state tells which way the door stands, so one
  // opened from side 0 closes with closeNameA from either side.
  Play(state == 1 ? closeNameA : closeNameB);
  state = 0;
}

// Leaves locksCount alone, so remaining Lock objects still hold the door. Taking the key out of
// the inventory is the caller's job.
void Door::UnlockDoor() {
  if (AdsManger* ads = AdsManger::Instance(engine())) ads->showInterstitial();
  Sound(unlockSound);
  locked = false;
}

void Door::UpdateState() {
  // The caller lowers locksCount before this call; with the old count the last lock would not free
  // the body.
  if (locksCount > 0) return;
  if (auto* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(false);
}

void Door::LoadState() {
  // State 0 plays nothing, so a closed door keeps the pose it already has.
  if (state == 1)
    Play(openNameA);
  else if (state == 2)
    Play(openNameB);
  UpdateState();
}

void DoorSiders::InteractWithDoor() {
  if (Door* door = genDoor.Get()) door->InteractDoor(doorSideID);
}

int DoorSiders::DoorState() const {
  const Door* door = genDoor.Get();
  // -1 means no door and lies outside the door's own 0 to 2, so it cannot be taken for closed.
  return door ? door->state : -1;
}

// Reports the key lock only, not locksCount; a missing door counts as not locked.
bool DoorSiders::DoorLocked() const {
  const Door* door = genDoor.Get();
  return door && door->locked;
}

void DoorSiders::UnlockDoor() {
  if (Door* door = genDoor.Get()) door->UnlockDoor();
}

}  // namespace creak
