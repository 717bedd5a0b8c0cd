#pragma once
// Pointer events for UI components.
//
// The UI system routes each finger's down, drag and up to the topmost
// raycast target under the finger at the moment it went down, then walks up
// from that object to the nearest one carrying an enabled component that
// mixes in PointerHandler; every enabled handler on that object receives the
// events of that finger until it lifts:
//
//   class JoystickControll : public platform::Component, public platform::PointerHandler {
//     void OnDrag(const platform::PointerEventData& e) override;
//   };
//
// OnPointerClick follows OnPointerUp when the finger lifts over the same
// handler object that it pressed. Handlers run on the main thread during the
// input phase of the frame, before any Update.

#include "platform/core/handle.h"
#include "platform/math/vec.h"

namespace platform {

class Canvas;

struct PointerEventData {
  int finger = 0;          // pointer id (0 for the mouse)
  Vec2 position;           // screen pixels, origin top-left, +y down
  Vec2 delta;              // pixels moved since this finger's previous event
  Vec2 pressPosition;      // where the finger went down, screen pixels
  ObjectRef hitObject;     // the raycast target that was pressed
  ObjectRef pointerPress;  // the handler object receiving this finger
  Ref<Canvas> canvas;      // the root canvas of the pressed target
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace platform
