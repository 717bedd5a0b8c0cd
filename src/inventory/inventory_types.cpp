/*
 * Enters the item, the database and the carrying component into the registry, so that scene data
 * can set their fields and call the inventory's methods by name. Item and ItemsDatabase are plain
 * data and have no methods here.
 */
#include "inventory/inventory_types.h"

#include "inventory/inventory.h"
#include "inventory/item.h"
#include "inventory/items_database.h"
#include "platform/core/type_registry.h"

namespace creak {

void RegisterInventoryTypes(platform::TypeRegistry& r) {
  r.Add<Item>("Item")
      .Field("itemID", &Item::itemID)
      .Field("itemName", &Item::itemName)
      .Field("pickupSound", &Item::pickupSound);

  r.Add<ItemsDatabase>("ItemsDatabase").Field("Items", &ItemsDatabase::Items);

  // The name "AddItem" is bound to AddItemById, since a caller by name passes the object as a
  // scene id string and not as an ObjectRef.
  r.Add<Inventory>("Inventory")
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

}  // namespace creak
