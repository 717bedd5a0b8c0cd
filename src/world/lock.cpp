#include "world/lock.h"

#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "world/door.h"

namespace creak {

CREAK_COMPONENT(Lock) {
  component
      .Field("door", &Lock::door)
      .Field("needItem", &Lock::needItem)
      .Field("removeAfterOpen", &Lock::removeAfterOpen)
      .State("isOpen", &Lock::isOpen)
      .State("lockAnimation", &Lock::lockAnimation)
      .Field("unlockAnim", &Lock::unlockAnim)
      .Field("playItemAnim", &Lock::playItemAnim)
      .Field("itemAnimation", &Lock::itemAnimation)
      .Field("unlockSound", &Lock::unlockSound)
      .Method("UnlockLock", &Lock::UnlockLock)
      .Method("LoadState", &Lock::LoadState)
      .Method("ReleaseLock", &Lock::ReleaseLock);
}

void Lock::Awake() { lockAnimation = GetComponent<platform::Animation>(); }

void Lock::UnlockLock() {
  // Opening twice would lower the door's count twice and free it early.
  if (isOpen) return;
  if (Door* d = door.Get()) {
    d->locksCount -= 1;
    d->UpdateState();
  }
  isOpen = true;
  platform::Audio::PlayClipAtPoint(engine(), unlockSound, transform().position(), 1.0f);
  ReleaseLock();
}

void Lock::LoadState() {
  if (isOpen) ReleaseLock();
}

void Lock::ReleaseLock() {
  if (auto* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(false);
  if (platform::Animation* anim = lockAnimation.Get()) anim->Play(unlockAnim);
}

}  // namespace creak
