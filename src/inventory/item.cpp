#include "inventory/item.h"

#include "platform/core/component_declaration.h"

namespace creak {

CREAK_COMPONENT(Item) {
  component
      .Field("itemID", &Item::itemID)
      .Field("itemName", &Item::itemName)
      .Field("pickupSound", &Item::pickupSound);
}

}  // namespace creak
