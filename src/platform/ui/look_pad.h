#pragma once
// LookPad: a screen area that turns finger movement into the look axes. Each
// frame the axes read the distance dragged over the pad during that frame,
// in canvas units per second, times `scale` (+x right, +y up); 0 in a frame
// without movement. Several fingers on the pad add up. With the default
// scale, a swipe over the full height of a 720-unit canvas adds up to an
// axis integral of 1.8, which the player turns into 180 degrees at
// sensitivity 50.
// Needs a raycast target (usually a transparent Image) on its object; place
// it behind the other controls.

#include <string>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class LookPad : public Component, public PointerHandler {
 public:
  std::string horizontalAxisName = "Mouse X";
  std::string verticalAxisName = "Mouse Y";
  float scale = 0.0025f;

  /// The axis values published this frame.
  Vec2 value() const { return value_; }

  /// Called by the UI system after routing the frame's pointers; publishes
  /// this frame's movement over `unscaledDt` seconds and starts a new frame.
  void PublishFrame(float unscaledDt);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  void Accumulate(const PointerEventData& e);
  void Publish(Vec2 v);
  Vec2 moved_;  // canvas units this frame
  Vec2 value_;
  std::string publishedX_, publishedY_;
  std::string source_;  // this pad's source name in the virtual input
};

}  // namespace platform
