#pragma once
// Lock: a padlock, chain or board that holds a door shut until the player
// uses the right item on it (through the probe). Opened, it lowers its
// door's locksCount and drops away under physics. Its object carries a
// rigid body, kinematic while the lock holds, and bears the probe's tag.
//
// Designer fields:
//   door             Door   the door it holds shut; empty holds nothing
//   needItem         int    item id that opens it (0)
//   removeAfterOpen  bool   the item is used up when the lock opens (false)
//   unlockAnim       text   clip played on the lock's own Animation on release ("")
//   playItemAnim     bool   a hand clip plays when the lock opens (false)
//   itemAnimation    text   that hand clip ("")
//   unlockSound      text   clip played at the lock when it opens ("")
// Run-time state: isOpen (saved, with the lock's pose); lockAnimation, the
//   Animation on the lock's object if any (set at creation).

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
