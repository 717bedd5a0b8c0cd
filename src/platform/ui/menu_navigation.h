#pragma once
// MenuNavigation: a menu or panel worked with the gamepad or the keyboard. A
// highlight sits on one of its controls and moves between them; the
// highlighted button can be pressed and the highlighted slider moved. Put
// it on the panel's object. While it is active it handles the menu presses
// (see render/device_input.h):
//   NavUp, NavDown, NavLeft, NavRight  the highlight goes to the nearest
//            control in that direction on screen; on a slider, the two
//            directions along it move its value by sliderStep of its range
//   Submit   clicks the highlighted button, flips the highlighted toggle
//   Cancel   runs onCancel (the pause panel: resume)
// In a frame in which it handles one of them it consumes the frame's
// presses (VirtualInput::ConsumeDowns): the same key or gamepad button
// reaches nothing else (gamepad A is also "Interact", B "Crouch", Escape
// "Pause").
//
// Its controls are the interactable Buttons, Sliders and Toggles on the active
// objects below it (itself included). The highlight starts on firstSelected,
// else on the first control in hierarchy order, whenever the navigation
// becomes active, and goes back there when the highlighted control stops
// being usable; a control pressed with a pointer takes it. The UI draws it
// as a frame of highlightColor around the control. When several navigations are active, the one activated
// last (a panel opened over another) has the highlight and the presses.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"

namespace platform {

class VirtualInput;
struct UiRect;

class MenuNavigation : public Component {
 public:
  ObjectRef firstSelected;
  EventList onCancel;
  float sliderStep = 0.05f;
  Color highlightColor{1, 0.8f, 0.45f, 1};
  float highlightWidth = 4;
  ObjectRef selected;

  /// The highlighted control, chosen again first when the one held is no
  /// longer usable; null when the menu has no usable control.
  GameObject* Current();
  /// The usable controls in hierarchy order.
  std::vector<GameObject*> Controls() const;

  /// Handles this frame's menu presses. `rectOf` gives a control's screen
  /// rect, or null when it is not laid out. Called by the UI system in the
  /// input phase, after the pointers.
  void HandleInput(VirtualInput& input, const std::function<const UiRect*(const GameObject*)>& rectOf);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Move(Vec2 direction, const std::vector<GameObject*>& controls,
            const std::function<const UiRect*(const GameObject*)>& rectOf);
  /// Moves a highlighted slider along `direction`; false when the
  /// direction is not along the slider.
  bool StepSlider(GameObject* control, Vec2 direction);
};

}  // namespace platform
