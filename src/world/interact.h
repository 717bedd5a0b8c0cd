#pragma once
// Interact: the interaction probe on the player's camera. Every frame it
// casts one ray straight ahead, rayDistance metres over the interact layers;
// while the ray's nearest hit bears the interactable tag (exact case) the
// on-screen interact button shows, and a press of the virtual button
// "Interact" in that frame uses what was hit, checked in this order (the
// first match alone acts): an InteractCallEvent, an Item (picked up), a Lock
// (opened with the held item), a DoorSiders (unlocked with the held key,
// else used from that side). The player is the PlayerController on the
// object of `inventory`.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/layer_mask.h"
#include "platform/ui/image.h"

namespace platform {
class GameObject;
}

namespace creak {

class Inventory;
class PlayerController;

class Interact : public platform::Component {
 public:
  float rayDistance = 2.0f;
  platform::LayerMask interactLayers = platform::LayerMask::Default();
  std::string interactTag = "Interact";
  platform::Ref<Inventory> inventory;
  platform::Ref<platform::Image> interactButton;
  platform::Ref<PlayerController> playerController;

  /// The interactable in front of the camera this frame, or null. Valid
  /// until the end of the frame.
  platform::GameObject* GetInteractObject() const;

  void Awake() override;
  void Update() override;

 private:
  void Use(platform::GameObject& target);
};

}  // namespace creak
