#pragma once
// Lock: a padlock, chain or board that holds a door shut until the player
// uses the right item on it (through the probe). Opened, it lowers its
// door's locksCount, plays its sound (and the hand clip, when asked), may
// use the item up, and drops away under physics playing its own clip. Its
// object carries a rigid body, kinematic while the lock holds, and bears the
// probe's tag. Whether it is open is saved, with the lock's pose.

#include <string>

#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace creak {

class Door;

class Lock : public platform::Component {
 public:
  platform::Ref<Door> door;
  int needItem = 0;
  bool removeAfterOpen = false;
  bool isOpen = false;
  platform::Ref<platform::Animation> lockAnimation;
  std::string unlockAnim;
  bool playItemAnim = false;
  std::string itemAnimation;
  std::string unlockSound;
  std::string prompt = "Unlock";  // shown by the probe while the lock holds

  /// Opens the lock: lowers the door's count, plays the sound, lets go.
  /// The item test is the probe's. An open lock ignores the call.
  void UnlockLock();
  /// After a restore of isOpen and the pose: an open lock lets go again,
  /// silently, without touching its door.
  void LoadState();
  /// Hands the lock to physics and plays its clip.
  void ReleaseLock();

  void Awake() override;
};

}  // namespace creak
