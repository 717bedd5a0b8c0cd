#pragma once
// Item: a pickable object (it also carries a Rigidbody and the probe's tag).
// Its kind must have a record in the level's ItemsDatabase; the probe plays
// its pick-up sound when it takes it, and shows its prompt while it
// points at it.

#include <string>

#include "platform/core/component.h"

namespace creak {

class Item : public platform::Component {
 public:
  int itemID = 0;
  std::string itemName;
  std::string pickupSound;
  std::string prompt = "Take";  // shown by the probe while it finds the item
};

}  // namespace creak
