#include "world/interact.h"

#include "inventory/inventory.h"
#include "inventory/item.h"
#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "player/player_controller.h"
#include "world/door.h"
#include "world/interact_call_event.h"
#include "world/lock.h"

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
      .State("playerController", &Interact::playerController)
      .Note("on the object of inventory, from creation");
}

void Interact::Awake() {
  Inventory* inv = inventory.Get();
  playerController = inv ? inv->GetComponent<PlayerController>() : nullptr;
}

platform::GameObject* Interact::GetInteractObject() const {
  platform::RaycastHit hit;
  const platform::Transform& t = transform();
  if (!platform::Physics::Raycast(engine(), t.position(), t.forward(), rayDistance, hit, interactLayers))
    return nullptr;
  if (!hit.gameObject || hit.gameObject->tag() != interactTag) return nullptr;
  return hit.gameObject;
}

void Interact::Update() {
  platform::GameObject* target = GetInteractObject();
  platform::Image* button = interactButton.Get();
  if (button) button->SetEnabled(target != nullptr);
  if (!target || !engine().input().GetButtonDown("Interact")) return;
  Use(*target);
}

void Interact::Use(platform::GameObject& target) {
  if (auto* event = target.GetComponent<InteractCallEvent>()) {
    event->InteractCall();
    return;
  }
  Inventory* inv = inventory.Get();
  if (auto* item = target.GetComponent<Item>()) {
    platform::Audio::PlayClipAtPoint(engine(), item->pickupSound, transform().position(), 1.0f);
    if (inv) inv->AddItem(item->itemID, platform::ObjectRef(target));
    return;
  }
  const int held = inv ? inv->CurrentItemID : -1;
  if (auto* lock = target.GetComponent<Lock>()) {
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
    if (door && door->locked && inv && held == door->keyID) {
      inv->RemoveItem();
      door->UnlockDoor();
      return;
    }
    side->InteractWithDoor();
  }
}

}  // namespace creak
