#include "inventory/inventory.h"

#include "inventory/items_database.h"
#include "platform/anim/animation.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace creak {

CREAK_COMPONENT(Inventory) {
  component
      .Field("handsPos", &Inventory::handsPos)
      .Field("database", &Inventory::database)
      .State("CurrentItemID", &Inventory::CurrentItemID)
      .State("heldItem", &Inventory::heldItem)
      .Field("itemCameraLayerID", &Inventory::itemCameraLayerID)
      .Field("itemLayerID", &Inventory::itemLayerID)
      .State("handPosIndex", &Inventory::handPosIndex)
      .Field("DropButton", &Inventory::DropButton)
      .Method("AddItem", &Inventory::AddItemById)
      .Method("DropItem", &Inventory::DropItem)
      .Method("RemoveItem", &Inventory::RemoveItem)
      .Method("PlayItemAnim", &Inventory::PlayItemAnim);
}

void Inventory::Awake() {
  ShowDropButton(false);
  CurrentItemID = -1;
}

void Inventory::ShowDropButton(bool shown) {
  if (auto* b = DropButton.Get()) b->SetEnabled(shown);
}

int Inventory::FindItemIndex(int id) const {
  const ItemsDatabase* db = database.Get();
  if (!db) return -1;
  for (size_t i = 0; i < db->Items.size(); ++i)
    if (db->Items[i].id == id) return static_cast<int>(i);
  return -1;
}

void Inventory::AddItem(int itemID, platform::ObjectRef obj) {
  platform::GameObject* item = obj.Get();
  if (!item) return;
  int index = FindItemIndex(itemID);
  if (index < 0) {
    platform::Log("Inventory: no item record with id " + std::to_string(itemID) + "; \"" + item->name() +
                  "\" is not picked up");
    return;
  }
  int hand = database->Items[static_cast<size_t>(index)].handPosID;
  platform::GameObject* handObj = hand >= 0 && hand < static_cast<int>(handsPos.size())
                                      ? handsPos[static_cast<size_t>(hand)].Get()
                                      : nullptr;
  if (!handObj) {
    platform::Log("Inventory: item " + std::to_string(itemID) + " names hand position " +
                  std::to_string(hand) + ", which does not exist; \"" + item->name() + "\" is not picked up");
    return;
  }

  if (holding()) DropItem();
  CurrentItemID = itemID;
  heldItem = obj;
  if (auto* body = item->GetComponent<platform::Rigidbody>()) body->SetKinematic(true);
  handPosIndex = hand;
  item->transform().SetParent(&handObj->transform(), true);
  item->transform().SetLocalPosition(platform::Vec3::Zero());
  item->transform().SetRotation(handObj->transform().rotation());
  item->SetLayer(itemCameraLayerID);
  ShowDropButton(true);
}

void Inventory::AddItemById(int itemID, std::string objectId) {
  AddItem(itemID, engine().FindById(objectId));
}

void Inventory::DropItem() {
  if (!holding()) return;
  platform::GameObject* item = heldItem.Get();
  if (item) item->SetLayer(itemLayerID);
  CurrentItemID = -1;
  if (item) {
    item->transform().SetParent(nullptr, true);
    if (auto* body = item->GetComponent<platform::Rigidbody>()) body->SetKinematic(false);
  }
  ShowDropButton(false);
  heldItem.Reset();
}

void Inventory::RemoveItem() {
  if (!holding()) return;
  if (platform::GameObject* item = heldItem.Get()) engine().Destroy(*item);
  CurrentItemID = -1;
  ShowDropButton(false);
  heldItem.Reset();
}

void Inventory::PlayItemAnim(std::string name) {
  if (handPosIndex < 0 || handPosIndex >= static_cast<int>(handsPos.size())) return;
  platform::GameObject* hand = handsPos[static_cast<size_t>(handPosIndex)].Get();
  if (!hand) return;
  if (auto* anim = hand->GetComponent<platform::Animation>()) anim->Play(name);
}

}  // namespace creak
