/*
 * Turns what the camera looks at into a prompt and, on a press, into an action. Update casts the
 * ray once and hands the hit object to PromptFor, which only reads, and to Use, which acts. Both
 * test the object's components in the same order, so a new kind of interactable must go into both
 * at the same place, or the text will promise something other than what happens.
 */
#include "world/interact.h"

#include "inventory/inventory.h"
#include "inventory/item.h"
#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "player/player_controller.h"
#include "world/door.h"
#include "world/hide_place.h"
#include "world/interact_call_event.h"
#include "world/lock.h"
#include "world/puzzle.h"

namespace creak {

CREAK_COMPONENT(Interact) {
  component.Field("rayDistance", &Interact::rayDistance)
      .Unit("m")
      .Min(0)
      .Field("interactLayers", &Interact::interactLayers)
      .Note("layers the ray can hit")
      .Field("interactTag", &Interact::interactTag)
      .Note("tag an object must bear, exact case")
      .Field("inventory", &Interact::inventory)
      .Required()
      .Note("the player's inventory")
      .Field("interactButton", &Interact::interactButton)
      .Required()
      .Note("the on-screen interact button")
      .Field("promptText", &Interact::promptText)
      .Note("shows what a press would do; empty when nothing, hidden, locked or paused; optional")
      .Field("usePrompt", &Interact::usePrompt)
      .Note("the prompt of an event object that binds no hide place or puzzle block")
      .State("playerController", &Interact::playerController)
      .Note("on the object of inventory, from creation");
}

void Interact::Awake() {
  Inventory* inv = inventory.Get();
  // The player is reached through the inventory's object. Without one the controller stays null,
  // and PromptAllowed then tests the time scale alone.
  playerController = inv ? inv->GetComponent<PlayerController>() : nullptr;
}

platform::GameObject* Interact::GetInteractObject() const {
  platform::RaycastHit hit;
  const platform::Transform& t = transform();
  if (!platform::Physics::Raycast(engine(), t.position(), t.forward(), rayDistance, hit, interactLayers))
    return nullptr;
  // A nearest hit with another tag ends the search, so it blocks a usable object behind it.
  if (!hit.gameObject || hit.gameObject->tag() != interactTag) return nullptr;
  return hit.gameObject;
}

// Governs the text only; Update sets the button and handles a press without asking it.
bool Interact::PromptAllowed() const {
  if (engine().time().timeScale == 0) return false;
  const PlayerController* pc = playerController.Get();
  return !(pc && (pc->locked || pc->hidePlace));
}

std::string Interact::PromptFor(const platform::GameObject& target) const {
  if (const auto* event = target.GetComponent<InteractCallEvent>()) {
    for (const platform::EventBinding& b : event->interactEvent.bindings) {
      const platform::GameObject* bound = b.target.Get();
      if (!bound) continue;
      // The binding's component name is tested as well as the object, since an object can carry a
      // HidePlace that this binding does not call.
      if (b.component == "HidePlace")
        if (const auto* place = bound->GetComponent<HidePlace>()) return place->prompt;
      if (b.component == "PuzzleBlock")
        if (const auto* block = bound->GetComponent<PuzzleBlock>()) return block->prompt;
    }
    return usePrompt;
  }
  if (const auto* item = target.GetComponent<Item>()) return item->prompt;
  const Inventory* inv = inventory.Get();
  const int held = inv ? inv->CurrentItemID : -1;
  if (const auto* lock = target.GetComponent<Lock>()) return lock->isOpen ? std::string() : lock->prompt;
  if (const auto* side = target.GetComponent<DoorSiders>())
    if (const Door* door = side->genDoor.Get()) return door->PromptFor(held);
  return {};
}

void Interact::Update() {
  platform::GameObject* target = GetInteractObject();
  platform::Image* button = interactButton.Get();
  if (button) button->SetEnabled(target != nullptr);
  // Written before the use, so the text changes one frame after a press, for example from "Open"
  // to "Close".
  if (platform::Text* prompt = promptText.Get())
    prompt->text = target && PromptAllowed() ? PromptFor(*target) : std::string();
  if (!target || !engine().input().GetButtonDown("Interact")) return;
  Use(*target);
}

// Update no longer runs once disabled, so the last prompt would stay on the screen.
void Interact::OnDisable() {
  if (platform::Text* prompt = promptText.Get()) prompt->text.clear();
}

void Interact::Use(platform::GameObject& target) {
  if (auto* event = target.GetComponent<InteractCallEvent>()) {
    event->InteractCall();
    return;
  }
  Inventory* inv = inventory.Get();
  if (auto* item = target.GetComponent<Item>()) {
    // Plays at the camera, not at the item, and also when there is no inventory to add to.
    platform::Audio::PlayClipAtPoint(engine(), item->pickupSound, transform().position(), 1.0f);
    if (inv) inv->AddItem(item->itemID, platform::ObjectRef(target));
    return;
  }
  const int held = inv ? inv->CurrentItemID : -1;
  if (auto* lock = target.GetComponent<Lock>()) {
    // isOpen must be tested here, before the item is removed: UnlockLock has its own test, but it
    // would come after the item was used up. A wrong item ends the use without a sound.
    if (!inv || held != lock->needItem || lock->isOpen) return;
    if (lock->removeAfterOpen) inv->RemoveItem();
    if (lock->playItemAnim) {
      PlayerController* pc = playerController.Get();
      if (Inventory* hand = pc ? pc->GetComponent<Inventory>() : nullptr)
        hand->PlayItemAnim(lock->itemAnimation);
    }
    lock->UnlockLock();
    return;
  }
  if (auto* side = target.GetComponent<DoorSiders>()) {
    Door* door = side->genDoor.Get();
    // The key only lifts the lock, and the return leaves the door shut. With keyID 3 and item 3 in
    // the hand, the first press uses up the key and unlocks; a second press is needed to swing the
    // door.
    if (door && door->locked && inv && held == door->keyID) {
      inv->RemoveItem();
      door->UnlockDoor();
      return;
    }
    // A locked door without its key comes here too; the door itself decides between a rattle and a
    // swing.
    side->InteractWithDoor();
  }
}

}  // namespace creak
