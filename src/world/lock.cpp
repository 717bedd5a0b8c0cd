/*
 * Opens a lock once and tells its door about it. UnlockLock lowers the door's locksCount, lets the
 * door check itself again and then calls ReleaseLock for the lock's own body and clip. A restore
 * repeats only that last step.
 */
#include "world/lock.h"

#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "world/door.h"

namespace creak {

CREAK_COMPONENT(Lock) {
  component.Field("door", &Lock::door)
      .Note("the door it holds shut; empty holds nothing")
      .Field("needItem", &Lock::needItem)
      .Note("item id that opens it")
      .Field("removeAfterOpen", &Lock::removeAfterOpen)
      .Note("the item is used up when the lock opens")
      .State("isOpen", &Lock::isOpen)
      .Note("saved, with the lock's pose")
      .State("lockAnimation", &Lock::lockAnimation)
      .Note("the Animation on the lock's object, if any")
      .Field("unlockAnim", &Lock::unlockAnim)
      .Note("clip played on lockAnimation on release")
      .Field("playItemAnim", &Lock::playItemAnim)
      .Note("a hand clip plays when the lock opens")
      .Field("itemAnimation", &Lock::itemAnimation)
      .Note("that hand clip")
      .Field("unlockSound", &Lock::unlockSound)
      .Note("clip played at the lock when it opens")
      .Field("prompt", &Lock::prompt)
      .Note("what the probe shows at the lock while it holds; nothing once open")
      .Method("UnlockLock", &Lock::UnlockLock)
      .Note("opens the lock (the probe tests the item); an open lock ignores it")
      .Method("LoadState", &Lock::LoadState)
      .Note("after a restore: an open lock lets go again, silently, leaving its door alone")
      .Method("ReleaseLock", &Lock::ReleaseLock)
      .Note("hands the lock to physics and plays its clip");
}

// Null when the object has no Animation; ReleaseLock then skips the clip.
void Lock::Awake() { lockAnimation = GetComponent<platform::Animation>(); }

void Lock::UnlockLock() {
  // Opening twice would lower the door's count twice and free it early.
  if (isOpen) return;
  if (Door* d = door.Get()) {
    // Must come before UpdateState, which returns while the count is above 0. With two locks, the
    // first takes it from 2 to 1 and the door stays held; the second reaches 0 and frees it.
    d->locksCount -= 1;
    d->UpdateState();
  }
  isOpen = true;
  platform::Audio::PlayClipAtPoint(engine(), unlockSound, transform().position(), 1.0f);
  ReleaseLock();
}

void Lock::LoadState() {
  // UnlockLock would not do here: it returns at once when isOpen is set, and the door restores its
  // own count.
  if (isOpen) ReleaseLock();
}

// Changes neither isOpen nor the door's count, so calling it alone does not open the lock.
void Lock::ReleaseLock() {
  if (auto* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(false);
  if (platform::Animation* anim = lockAnimation.Get()) anim->Play(unlockAnim);
}

}  // namespace creak
