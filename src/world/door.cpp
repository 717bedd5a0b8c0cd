#include "world/door.h"

#include "ads/ads_manger.h"
#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace creak {

CREAK_COMPONENT(Door) {
  component
      .Field("animationDoor", &Door::animationDoor)
      .Required()
      .Field("openNameA", &Door::openNameA)
      .Field("openNameB", &Door::openNameB)
      .Field("closeNameA", &Door::closeNameA)
      .Field("closeNameB", &Door::closeNameB)
      .Field("tryOpenName", &Door::tryOpenName)
      .Field("locked", &Door::locked)
      .Field("openSound", &Door::openSound)
      .Field("closeSound", &Door::closeSound)
      .Field("tryOpenSound", &Door::tryOpenSound)
      .Field("unlockSound", &Door::unlockSound)
      .Field("keyID", &Door::keyID)
      .State("state", &Door::state)
      .Field("locksCount", &Door::locksCount)
      .Method("InteractDoor", &Door::InteractDoor)
      .Method("UnlockDoor", &Door::UnlockDoor)
      .Method("UpdateState", &Door::UpdateState)
      .Method("LoadState", &Door::LoadState);
}

CREAK_COMPONENT(DoorSiders) {
  component
      .Field("doorSideID", &DoorSiders::doorSideID)
      .Field("genDoor", &DoorSiders::genDoor)
      .Required()
      .Method("InteractWithDoor", &DoorSiders::InteractWithDoor);
}

void Door::Sound(const std::string& clip) {
  platform::Audio::PlayClipAtPoint(engine(), clip, transform().position(), 1.0f);
}

void Door::Play(const std::string& clip) {
  if (platform::Animation* anim = animationDoor.Get()) anim->Play(clip);
}

void Door::InteractDoor(int side) {
  platform::Animation* anim = animationDoor.Get();
  // A door cannot be turned back in mid-swing.
  if (anim && anim->IsPlaying()) return;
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
  Play(state == 1 ? closeNameA : closeNameB);
  state = 0;
}

void Door::UnlockDoor() {
  if (AdsManger* ads = AdsManger::Instance.Get()) ads->showInterstitial();
  Sound(unlockSound);
  locked = false;
}

void Door::UpdateState() {
  if (locksCount > 0) return;
  if (auto* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(false);
}

void Door::LoadState() {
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
  return door ? door->state : -1;
}

bool DoorSiders::DoorLocked() const {
  const Door* door = genDoor.Get();
  return door && door->locked;
}

void DoorSiders::UnlockDoor() {
  if (Door* door = genDoor.Get()) door->UnlockDoor();
}

}  // namespace creak
