#pragma once
// Item: a pickable object (it also carries a Rigidbody and the probe's tag).
//
// Designer fields:
//   itemID       int     the item kind; must have a record in the level's ItemsDatabase (0)
//   itemName     text    display name ("")
//   pickupSound  clip    played by the probe at pick-up ("")

#include <string>

#include "platform/core/component.h"

namespace creak {

class Item : public platform::Component {
 public:
  int itemID = 0;
  std::string itemName;
  std::string pickupSound;
};

}  // namespace creak
