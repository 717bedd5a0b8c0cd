/*
 * Turns pointer events on the background image into a vector, moves the handle to match and
 * publishes the vector as two virtual axes. OnPointerDown shares OnDrag's path, so a press counts
 * before any movement. Publishing depends on the registration made in OnEnable, and moving the
 * handle on the images found in Start.
 */
#include "player/joystick_controll.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace creak {

CREAK_COMPONENT(JoystickControll) {
  component.Field("horizontalAxisName", &JoystickControll::horizontalAxisName)
      .Field("verticalAxisName", &JoystickControll::verticalAxisName)
      .State("inputVector", &JoystickControll::inputVector)
      .Range(-1, 1)
      .Note("length at most 1")
      .State("background", &JoystickControll::background)
      .Note("the Image on this object, from level start")
      .State("handle", &JoystickControll::handle)
      .Note("the Image on the first child, from level start");
}

void JoystickControll::OnEnable() { CreateVirtualAxes(); }

void JoystickControll::CreateVirtualAxes() {
  platform::VirtualInput& in = engine().input();
  registeredVertical_ = verticalAxisName;
  registeredHorizontal_ = horizontalAxisName;
  in.RegisterAxis(registeredVertical_, this);
  in.RegisterAxis(registeredHorizontal_, this);
  registered_ = true;
}

void JoystickControll::OnDisable() {
  // Makes a second disable, or one without an enable before it, do nothing.
  if (!registered_) return;
  platform::VirtualInput& in = engine().input();
  in.UnregisterAxis(registeredHorizontal_, this);
  in.UnregisterAxis(registeredVertical_, this);
  registered_ = false;
}

void JoystickControll::Start() {
  background = GetComponent<platform::Image>();
  platform::Transform* first = transform().GetChild(0);
  handle = first ? first->gameObject().GetComponent<platform::Image>() : nullptr;
}

void JoystickControll::OnPointerDown(const platform::PointerEventData& e) { OnDrag(e); }

void JoystickControll::OnDrag(const platform::PointerEventData& e) {
  platform::Image* bg = background.Get();
  platform::RectTransform* rect = bg ? bg->rectTransform() : nullptr;
  platform::Vec2 local;
  if (rect && platform::ScreenPointToLocalPointInRectangle(*rect, e.position, local)) {
    platform::Vec2 size = rect->rect().size();
    // A rect with a zero side gives 0 on that axis instead of a division by zero.
    inputVector = {size.x != 0 ? local.x / size.x : 0.0f, size.y != 0 ? local.y / size.y : 0.0f};
    if (inputVector.Length() > 1) inputVector = inputVector.Normalized();
    // On a 200 x 200 background, local point (50, 0) gives input (0.25, 0) and puts the handle at
    // (25, 0). Point (200, 200) gives (1, 1), which is shortened to about (0.71, 0.71), with the
    // handle near (71, 71).
    SetHandle({inputVector.x * size.x * 0.5f, inputVector.y * size.y * 0.5f});
  }
  // Runs even when the point could not be converted; the axes then get the previous vector again.
  UpdateVirtualAxes();
}

void JoystickControll::OnPointerUp(const platform::PointerEventData&) {
  // The vector must be zeroed before UpdateVirtualAxes, which publishes whatever it holds.
  inputVector = {0, 0};
  UpdateVirtualAxes();
  SetHandle({0, 0});
}

void JoystickControll::UpdateVirtualAxes() {
  // The registry is left alone while the axes are not registered, though the vector and handle
  // still follow the events.
  if (!registered_) return;
  platform::VirtualInput& in = engine().input();
  in.SetRegisteredAxis(registeredHorizontal_, this, inputVector.x);
  in.SetRegisteredAxis(registeredVertical_, this, inputVector.y);
}

void JoystickControll::SetHandle(platform::Vec2 anchored) {
  if (platform::Image* h = handle.Get())
    if (platform::RectTransform* r = h->rectTransform()) r->anchoredPosition = anchored;
}

}  // namespace creak
