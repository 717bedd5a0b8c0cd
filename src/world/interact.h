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
//
// Prompt: while the probe finds something, `promptText` (optional) shows
// what a press would do, taken from what was hit in the same order: an
// InteractCallEvent's first bound HidePlace or PuzzleBlock ("Hide",
// "Slide"; usePrompt when it binds neither), an Item's prompt ("Take"), a
// holding Lock's ("Unlock"; nothing once open), a door's by its state
// ("Open", "Close", "Locked", or "Unlock" with its key in the hand). The
// text is empty while nothing is found, and while the player is hidden,
// locked (the start, a catch) or the game paused (time scale 0).

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/layer_mask.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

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
  platform::Ref<platform::Text> promptText;
  std::string usePrompt = "Use";
  platform::Ref<PlayerController> playerController;

  /// The interactable in front of the camera this frame, or null. Valid
  /// until the end of the frame.
  platform::GameObject* GetInteractObject() const;
  /// What a press would do to `target` now (see above); empty for nothing.
  std::string PromptFor(const platform::GameObject& target) const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Use(platform::GameObject& target);
  /// False while hidden, locked or paused: no prompt then.
  bool PromptAllowed() const;
};

}  // namespace creak
