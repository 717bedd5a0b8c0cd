/*
 * Ties text names to the members of the world components, so that scene data can name a type, fill
 * its fields and call its methods. Each Add opens one type and the chained calls after it describe
 * that type's members. Required carries no name and applies to the Field just before it, so the
 * order within a chain matters.
 */
#include "world/world_types.h"

#include "inventory/inventory.h"
#include "platform/core/type_registry.h"
#include "player/player_controller.h"
#include "world/destroy_delay.h"
#include "world/door.h"
#include "world/hide_place.h"
#include "world/interact.h"
#include "world/interact_call_event.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak {

// The strings are what scene data refers to. A C++ member can be renamed while its string stays,
// but a changed string no longer matches scenes that use the old one.
void RegisterWorldTypes(platform::TypeRegistry& r) {
  // Scenes write the kind of place as a word: "bed" is stored as 0 and "chest" as 1, so a new kind
  // needs its own pair here. Both enterPlace and outPlace must be given, while enemyPosition may
  // be left out.
  r.Add<HidePlace>("HidePlace")
      .Enum("hidePlaceType", &HidePlace::hidePlaceType, {{"bed", 0}, {"chest", 1}})
      .Field("enterPlace", &HidePlace::enterPlace)
      .Required()
      .Field("outPlace", &HidePlace::outPlace)
      .Required()
      .Field("enemyPosition", &HidePlace::enemyPosition)
      .Field("enemyAnimationState", &HidePlace::enemyAnimationState)
      .Field("cameraAnimationName", &HidePlace::cameraAnimationName)
      .Field("clampCameraX", &HidePlace::clampCameraX)
      .Field("clampCameraY", &HidePlace::clampCameraY)
      .Field("hideSound", &HidePlace::hideSound)
      .Field("unhideSound", &HidePlace::unhideSound)
      .Field("hidePlaceAnimation", &HidePlace::hidePlaceAnimation)
      .Field("hidePlaceHideAnimationName", &HidePlace::hidePlaceHideAnimationName)
      .Field("hidePlaceUnhideAnimationName", &HidePlace::hidePlaceUnhideAnimationName)
      .State("playerController", &HidePlace::playerController)
      .Method("Interact", &HidePlace::Interact)
      .Method("ExitHidePlace", &HidePlace::ExitHidePlace);

  // Only animationDoor is required. The current `state` is registered with State, while the
  // starting set-up, such as `locked` and locksCount, uses Field.
  r.Add<Door>("Door")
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

  r.Add<DoorSiders>("DoorSiders")
      .Field("doorSideID", &DoorSiders::doorSideID)
      .Field("genDoor", &DoorSiders::genDoor)
      .Required()
      .Method("InteractWithDoor", &DoorSiders::InteractWithDoor);

  // The door link is not marked Required, unlike genDoor in DoorSiders, so a Lock can be
  // registered without one.
  r.Add<Lock>("Lock")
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

  r.Add<Interact>("Interact")
      .Field("rayDistance", &Interact::rayDistance)
      .Field("interactLayers", &Interact::interactLayers)
      .Field("interactTag", &Interact::interactTag)
      .Field("inventory", &Interact::inventory)
      .Required()
      .Field("interactButton", &Interact::interactButton)
      .Required()
      .State("playerController", &Interact::playerController);

  // InteractCall is the named way into interactEvent; a puzzle block uses such an event to reach
  // PuzzleMoveBlock, which is why that method needs a name below.
  r.Add<InteractCallEvent>("InteractCallEvent")
      .Field("interactEvent", &InteractCallEvent::interactEvent)
      .Method("InteractCall", &InteractCallEvent::InteractCall);

  r.Add<TriggerEvents>("TriggerEvents")
      .Field("interactEvent", &TriggerEvents::interactEvent)
      .State("activated", &TriggerEvents::activated)
      .Field("OnSaveEvent", &TriggerEvents::OnSaveEvent)
      .Method("LoadState", &TriggerEvents::LoadState);

  r.Add<DestroyDelay>("DestroyDelay").Field("destroyDelay", &DestroyDelay::destroyDelay);

  // The gap must be named through emptyPuzzle even though it also stands in `blocks`. `activated`
  // is State because it records the play so far.
  r.Add<Puzzle>("Puzzle")
      .Field("emptyPuzzle", &Puzzle::emptyPuzzle)
      .Required()
      .Field("blocks", &Puzzle::blocks)
      .Field("SolvedEvent", &Puzzle::SolvedEvent)
      .Field("randomize", &Puzzle::randomize)
      .State("activated", &Puzzle::activated)
      .Method("LoadState", &Puzzle::LoadState);

  r.Add<PuzzleBlock>("PuzzleBlock")
      .Field("puzzle", &PuzzleBlock::puzzle)
      .Required()
      .Field("ID", &PuzzleBlock::ID)
      .Method("PuzzleMoveBlock", &PuzzleBlock::PuzzleMoveBlock);
}

}  // namespace creak
