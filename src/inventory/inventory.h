#pragma once
// Inventory: the one item the player carries, held visibly at a hand
// position in front of the camera. Lives on the player. The level's item
// database gives each item kind its hand position; without a database
// nothing can be picked up. A held object is moved to the hand camera's
// layer and given back its own layer when dropped; the on-screen drop
// button shows exactly while an item is held. The hand position stays
// chosen after the item is removed, for the hand clips.
//
// Operations: AddItem (the probe's pick-up), DropItem ("Drop", being caught),
// RemoveItem (a key or lock item used up), PlayItemAnim (hand clips).

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"

namespace creak {

class ItemsDatabase;

class Inventory : public platform::Component {
 public:
  std::vector<platform::ObjectRef> handsPos;
  platform::Ref<ItemsDatabase> database;
  int CurrentItemID = -1;
  platform::ObjectRef heldItem;
  int itemCameraLayerID = 0;
  int itemLayerID = 0;
  int handPosIndex = 0;
  platform::Ref<platform::Image> DropButton;

  /// Takes `obj` into the hand as item `itemID`, dropping any held item
  /// first. An id without a database record, or whose record names a hand
  /// position that does not exist, is refused (logged; nothing changes).
  void AddItem(int itemID, platform::ObjectRef obj);
  /// By name: the object is given by its scene id.
  void AddItemById(int itemID, std::string objectId);
  /// Lets go of the held item: it leaves the hand where it is and falls.
  /// Nothing happens with an empty hand. An item the hand holds through a
  /// wall or a closed door (the hand reaches past what the body stands
  /// against, as at a catch by a door) is dropped on the holder's side of
  /// it instead, kDropClearance short of it, so it can be taken again.
  void DropItem();
  /// Destroys the held item. Nothing happens with an empty hand.
  void RemoveItem();
  /// Plays clip `name` on the Animation of the current hand position.
  void PlayItemAnim(std::string name);
  /// Index of the first record with `id` in the database, -1 when none.
  int FindItemIndex(int id) const;

  bool holding() const { return CurrentItemID != -1 || heldItem; }

  static constexpr float kDropClearance = 0.15f;  // metres kept from a wall the hand reached through

  void Awake() override;

 private:
  void ShowDropButton(bool shown);
  /// Moves `item` back along the line from the holder when a solid
  /// collider (triggers aside) stands between them.
  void KeepOnHoldersSide(platform::GameObject& item);
};

}  // namespace creak
