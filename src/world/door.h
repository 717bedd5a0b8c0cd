#pragma once
// Door: a door that swings open towards one of its two sides and closes
// again, each movement an authored clip. A locked door needs its key (the
// item keyID); a door that Lock objects still hold (locksCount above 0, which
// should equal the number of locks that name it) stays shut either way, and
// using it plays its rattle instead. Its state (0 closed, 1 open towards
// side A, 2 open towards side B; 0 at the start) is saved. Every door sound
// is a one-shot at the door's world position, full volume; an empty clip
// name is silent.
// DoorSiders: the collider object on one side of a door; the probe and the
// enemy use the door through it. The side's object must be on the probe's
// layers and bear its tag.

#include <string>

#include "enemy/door_side.h"
#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace creak {

class Door : public platform::Component {
 public:
  platform::Ref<platform::Animation> animationDoor;
  std::string openNameA, openNameB;
  std::string closeNameA, closeNameB;
  std::string tryOpenName;
  bool locked = false;
  std::string openSound, closeSound, tryOpenSound, unlockSound;
  int keyID = 0;
  int state = 0;
  int locksCount = 0;
  std::string prompt = "Open";          // shown by the probe at a closed, free door
  std::string closePrompt = "Close";    // ... at an open one
  std::string lockedPrompt = "Locked";  // ... while locked or held by a lock
  std::string unlockPrompt = "Unlock";  // ... while locked and its key is in the hand

  /// What the probe shows at this door, given the item id in the hand (-1:
  /// empty hand).
  const std::string& PromptFor(int heldItemID) const;

  /// Uses the door from `side` (0 = A, other = B): opens a closed door
  /// towards that side, closes an open one, rattles a locked or lock-held
  /// one. Ignored while any of the door's clips plays.
  void InteractDoor(int side);
  /// Removes the key lock: requests an interstitial, plays the unlock
  /// sound. The door does not move.
  void UnlockDoor();
  /// After a lock let go: once no lock holds the door, its rigid body (if
  /// any) is handed to physics.
  void UpdateState();
  /// After a restore of locked, state and locksCount: puts the door's pose
  /// back (silently) and frees its rigid body when no lock holds it.
  void LoadState();

 private:
  void Sound(const std::string& clip);
  void Play(const std::string& clip);
};

class DoorSiders : public platform::Component, public DoorSide {
 public:
  int doorSideID = 0;
  platform::Ref<Door> genDoor;

  /// Uses the door from this side (nothing without a door).
  void InteractWithDoor() override;

  int DoorState() const override;
  bool DoorLocked() const override;
  void UnlockDoor() override;
};

}  // namespace creak
