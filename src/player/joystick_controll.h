#pragma once
// JoystickControll: an on-screen stick. The component's object carries the
// background Image; its first child carries the handle Image (both taken at
// level start). While a finger presses or drags on the background, the
// touch point becomes a value in the unit disc (each component -1..1,
// length <= 1), the handle follows it, and the two components are
// published as virtual axes (by default the movement axes the player reads).
//
// A touch at the background's local point (width, 0) from its pivot gives
// (1, 0): with a centred pivot the edge of the image is half a full tilt.
// The axes are registered while the component is enabled; lifting the
// finger sets both to 0 at once.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"

namespace creak {

class JoystickControll : public platform::Component, public platform::PointerHandler {
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  platform::Vec2 inputVector;
  platform::Ref<platform::Image> background;
  platform::Ref<platform::Image> handle;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnPointerDown(const platform::PointerEventData& e) override;
  void OnDrag(const platform::PointerEventData& e) override;
  void OnPointerUp(const platform::PointerEventData& e) override;

 private:
  void CreateVirtualAxes();
  void UpdateVirtualAxes();
  void SetHandle(platform::Vec2 anchored);
  // The names registered at enable time, so a rename meanwhile still
  // unregisters what was registered.
  std::string registeredHorizontal_, registeredVertical_;
  bool registered_ = false;
};

}  // namespace creak
