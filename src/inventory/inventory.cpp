/*
 * Moves a single object between the world and a hand position. Picking up validates the request
 * first, then drops the old item, makes the new one kinematic and parents it to the hand; dropping
 * undoes those steps and removal destroys the object instead. CurrentItemID, heldItem and the drop
 * button change together, and holding() reads the first two to decide whether there is anything to
 * let go of. Dropping also casts a ray from the holder, so that the item does not end up behind a
 * wall.
 */
#include "inventory/inventory.h"

#include <algorithm>

#include "inventory/items_database.h"
#include "platform/anim/animation.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace creak {

CREAK_COMPONENT(Inventory) {
  component.Field("handsPos", &Inventory::handsPos)
      .Note("hand positions under the camera; each may carry an Animation with the hand clips")
      .Field("database", &Inventory::database)
      .Note("item kinds and their hand positions; none: nothing can be picked up")
      .State("CurrentItemID", &Inventory::CurrentItemID)
      .Note("-1: empty hand")
      .State("heldItem", &Inventory::heldItem)
      .Field("itemCameraLayerID", &Inventory::itemCameraLayerID)
      .Range(0, 31)
      .Note("layer given to a held object (drawn by the hand camera)")
      .Field("itemLayerID", &Inventory::itemLayerID)
      .Range(0, 31)
      .Note("layer given back to a dropped object")
      .State("handPosIndex", &Inventory::handPosIndex)
      .Note("kept after the item is removed, for the hand clips")
      .Field("DropButton", &Inventory::DropButton)
      .Note("the on-screen drop button, shown exactly while an item is held; optional")
      .Method("AddItem", &Inventory::AddItemById)
      .Note("takes the object with that scene id into the hand as that item id, dropping any held item")
      .Method("DropItem", &Inventory::DropItem)
      .Note("lets go of the held item where it is; it falls")
      .Method("RemoveItem", &Inventory::RemoveItem)
      .Note("destroys the held item")
      .Method("PlayItemAnim", &Inventory::PlayItemAnim)
      .Note("plays the clip on the Animation of the current hand position");
}

void Inventory::Awake() {
  ShowDropButton(false);
  CurrentItemID = -1;
}

void Inventory::ShowDropButton(bool shown) {
  if (auto* b = DropButton.Get()) b->SetEnabled(shown);
}

// Linear search, so with duplicate ids the earliest record wins. A missing database gives the same
// -1 as an unknown id, which lets AddItem handle both in one check.
int Inventory::FindItemIndex(int id) const {
  const ItemsDatabase* db = database.Get();
  if (!db) return -1;
  for (size_t i = 0; i < db->Items.size(); ++i)
    if (db->Items[i].id == id) return static_cast<int>(i);
  return -1;
}

// Every check comes before the first change, so a refused pick-up leaves the currently held item
// in the hand.
void Inventory::AddItem(int itemID, platform::ObjectRef obj) {
  platform::GameObject* item = obj.Get();
  if (!item) return;
  int index = FindItemIndex(itemID);
  if (index < 0) {
    Log("Inventory: no item record with id " + std::to_string(itemID) + "; \"" + item->name() +
        "\" is not picked up");
    return;
  }
  // database needs no check here: FindItemIndex gives an index of 0 or more only when the database
  // exists.
  int hand = database->Items[static_cast<size_t>(index)].handPosID;
  // With two hand positions, 0 and 1 are accepted while -1 and 2 yield null. An entry in range
  // whose reference is empty is refused in the same way.
  platform::GameObject* handObj = hand >= 0 && hand < static_cast<int>(handsPos.size())
                                      ? handsPos[static_cast<size_t>(hand)].Get()
                                      : nullptr;
  if (!handObj) {
    Log("Inventory: item " + std::to_string(itemID) + " names hand position " + std::to_string(hand) +
        ", which does not exist; \"" + item->name() + "\" is not picked up");
    return;
  }

  // Must run before the new id and object are stored, because DropItem works on heldItem and
  // clears both. Picking up the object already held is therefore a drop followed by a fresh take.
  if (holding()) DropItem();
  CurrentItemID = itemID;
  heldItem = obj;
  // Kinematic while held, so that physics does not pull the object away from the hand; DropItem
  // switches this back.
  if (auto* body = item->GetComponent<platform::Rigidbody>()) body->SetKinematic(true);
  handPosIndex = hand;
  item->transform().SetParent(&handObj->transform(), true);
  // Position is set relative to the hand and rotation in world space; both leave the item aligned
  // with the hand, whatever pose it was picked up in.
  item->transform().SetLocalPosition(platform::Vec3::Zero());
  item->transform().SetRotation(handObj->transform().rotation());
  item->SetLayer(itemCameraLayerID);
  ShowDropButton(true);
}

void Inventory::AddItemById(int itemID, std::string objectId) {
  AddItem(itemID, engine().FindById(objectId));
}

// Casts from the holder to the item and, if something solid is hit first, places the item just
// short of the hit point on that same line.
void Inventory::KeepOnHoldersSide(platform::GameObject& item) {
  const platform::Vec3 from = transform().position();
  const platform::Vec3 to = item.transform().position();
  const platform::Vec3 d = to - from;
  const float length = d.Length();
  // The item is practically at the holder's origin, so there is no usable direction, and the
  // division by length below would blow up.
  if (length < 1e-4f) return;
  // The trigger setting belongs to the engine, not to this query, so it is saved here and restored
  // right after the cast, before any return.
  const bool triggers = platform::Physics::queriesHitTriggers(engine());
  platform::Physics::SetQueriesHitTriggers(engine(), false);
  platform::RaycastHit hit;
  // A hit on the item itself or on one of its children is not an obstacle. The cast is limited to
  // length, so walls beyond the item do not count.
  const bool blocked = platform::Physics::Raycast(engine(), from, d, length, hit) && hit.gameObject &&
                       hit.gameObject != &item && !hit.gameObject->transform().IsChildOf(item.transform());
  platform::Physics::SetQueriesHitTriggers(engine(), triggers);
  if (!blocked) return;
  // Limits the step back to the hit distance, so the item never lands behind the holder. With the
  // item 2 m away and a wall at 0.6 m, back is 0.15 and the item goes to 0.45 m, which is 0.225 of
  // d; with the wall at 0.1 m it goes to the holder's own position.
  const float back = std::min(kDropClearance, hit.distance);
  item.transform().SetPosition(from + d * ((hit.distance - back) / length));
}

void Inventory::DropItem() {
  if (!holding()) return;
  // Null if the object was destroyed while held. The id still counts as holding, so the rest of
  // the method clears the stale state without touching an object.
  platform::GameObject* item = heldItem.Get();
  if (item) item->SetLayer(itemLayerID);
  CurrentItemID = -1;
  if (item) {
    // Detach first, keeping the world pose, then correct the position, and only then hand the body
    // back to physics, so it starts falling from the corrected place.
    item->transform().SetParent(nullptr, true);
    KeepOnHoldersSide(*item);
    if (auto* body = item->GetComponent<platform::Rigidbody>()) body->SetKinematic(false);
  }
  ShowDropButton(false);
  heldItem.Reset();
}

void Inventory::RemoveItem() {
  if (!holding()) return;
  // An object that is already gone is skipped, but the id, the button and the reference are still
  // reset.
  if (platform::GameObject* item = heldItem.Get()) engine().Destroy(*item);
  CurrentItemID = -1;
  ShowDropButton(false);
  heldItem.Reset();
}

void Inventory::PlayItemAnim(std::string name) {
  // handPosIndex starts at 0 and outlives the item, so it can point past an empty or shortened
  // handsPos; the clip is then skipped.
  if (handPosIndex < 0 || handPosIndex >= static_cast<int>(handsPos.size())) return;
  platform::GameObject* hand = handsPos[static_cast<size_t>(handPosIndex)].Get();
  if (!hand) return;
  if (auto* anim = hand->GetComponent<platform::Animation>()) anim->Play(name);
}

}  // namespace creak
