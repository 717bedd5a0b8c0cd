#pragma once
// Door: a door that swings open towards one of its two sides and closes
// again, each movement an authored clip. DoorSiders: the collider object on
// one side of a door; the probe and the enemy use the door through it.
//
// Door designer fields:
//   animationDoor  Animation  plays the door's clips; required
//   openNameA, openNameB    clip names: open towards side A / side B ("")
//   closeNameA, closeNameB  clip names: close a door open towards A / B ("")
//   tryOpenName    clip name: the rattle of a locked or lock-held door ("")
//   locked         bool       the door needs its key (false)
//   keyID          int        item id of the key (0)
//   locksCount     int        Lock objects still holding the door shut (0);
//                             should equal the number of locks that name it
//   openSound, closeSound, tryOpenSound, unlockSound  clip names ("": silent)
// Run-time state (dumped, saved): state 0 closed, 1 open towards side A,
//   2 open towards side B; starts at 0.
// Every door sound is a one-shot at the door's world position, full volume.
//
// DoorSiders designer fields:
//   doorSideID  int   0 = side A, any other value = side B (0)
//   genDoor     Door  the door this side belongs to; required
// The side's object must be on the probe's layers and bear its tag.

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
