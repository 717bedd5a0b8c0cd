#pragma once
// TouchButton: an on-screen control that holds a virtual button while a
// finger is on it ("Interact", "Crouch", "Drop", "Unhide", "Pause"). The
// button goes down in the input phase of the frame the finger lands, so
// GetButtonDown is true in that frame's Update, and up when the last finger
// on it lifts, or when this component is disabled or its object hidden.
// Needs a raycast target (an Image) on its object or below it.

#include <set>
#include <string>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class TouchButton : public Component, public PointerHandler {
 public:
  std::string buttonName = "Interact";

  bool pressed() const { return !fingers_.empty(); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Publish(bool held);
  std::set<int> fingers_;
  std::string heldName_;  // the name actually held, in case buttonName changes meanwhile
  std::string source_;    // this control's source name in the virtual input
};

}  // namespace platform
