/*
 * Describes the fields of a component that holds data and has no methods; a prompt the scene does
 * not set stays "Take".
 */
#include "inventory/item.h"

#include "platform/core/component_declaration.h"

namespace creak {

CREAK_COMPONENT(Item) {
  component.Field("itemID", &Item::itemID)
      .Note("the item kind; must have a record in the level's ItemsDatabase")
      .Field("itemName", &Item::itemName)
      .Note("display name")
      .Field("pickupSound", &Item::pickupSound)
      .Note("clip played by the probe at pick-up")
      .Field("prompt", &Item::prompt)
      .Note("what the probe shows while it finds the item (a key: \"Take key\")");
}

}  // namespace creak
