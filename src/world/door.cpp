#include "world/door.h"

#include "ads/ads_manger.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace creak {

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
  if (AdsManger* ads = AdsManger::Instance(engine())) ads->showInterstitial();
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
