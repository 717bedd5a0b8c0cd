/*
 * Sums finger movement during a frame and publishes it as two axis values under a source name of
 * the pad's own. Pointer events add to moved_; PublishFrame turns the sum into a rate, clears it
 * and passes it to Publish, so it has to run after the frame's events.
 */
#include "platform/ui/look_pad.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace platform {

CREAK_COMPONENT(LookPad) {
  component.Field("horizontalAxisName", &LookPad::horizontalAxisName)
      .Field("verticalAxisName", &LookPad::verticalAxisName)
      .Field("scale", &LookPad::scale)
      .Unit("axis value per canvas unit per second")
      .Note("the default turns a swipe over a 720-unit canvas into 180 degrees at sensitivity 50")
      .Getter("value", [](const LookPad& p) { return p.value(); })
      .Note("this frame's axis values (x right, y up)");
}

namespace {
// Source names are numbered in order of first use, so runs repeat exactly.
int nextLookSource = 1;
}  // namespace

void LookPad::OnEnable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->AddLookPad(this);
}

void LookPad::OnDisable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->RemoveLookPad(this);
  moved_ = {};
  // Replaces the last swipe's values with zero, since a disabled pad has left the UI system's
  // list.
  Publish({});
}

void LookPad::Accumulate(const PointerEventData& e) {
  const Canvas* canvas = e.canvas.Get();
  // Without a canvas the movement counts in raw pixels.
  float s = canvas ? canvas->scaleFactor() : 1.0f;
  if (!(s > 0)) return;
  // Screen +y is down; the look axes take +y as up.
  moved_ = moved_ + Vec2{e.delta.x, -e.delta.y} / s;
}

void LookPad::OnPointerDown(const PointerEventData&) {}
void LookPad::OnDrag(const PointerEventData& e) { Accumulate(e); }
void LookPad::OnPointerUp(const PointerEventData& e) { Accumulate(e); }

void LookPad::PublishFrame(float unscaledDt) {
  // Dividing by the frame time makes the axis integral independent of frame rate: 36 units in 0.02
  // s at scale 0.0025 give 4.5, and 4.5 * 0.02 = 0.09 = 36 * 0.0025. With no time elapsed the
  // movement is dropped.
  Vec2 v = unscaledDt > 0 ? moved_ * (scale / unscaledDt) : Vec2{};
  moved_ = {};
  Publish(v);
}

void LookPad::Publish(Vec2 v) {
  VirtualInput& input = engine().input();
  // Named once and then kept, so later calls overwrite this pad's earlier contribution instead of
  // adding another.
  if (source_.empty()) source_ = "lookpad:" + std::to_string(nextLookSource++);
  const std::string& source = source_;
  // A renamed axis stops receiving this pad's contribution.
  if (!publishedX_.empty() && publishedX_ != horizontalAxisName) input.SetAxisSource(publishedX_, source, 0);
  if (!publishedY_.empty() && publishedY_ != verticalAxisName) input.SetAxisSource(publishedY_, source, 0);
  input.SetAxisSource(horizontalAxisName, source, v.x);
  input.SetAxisSource(verticalAxisName, source, v.y);
  publishedX_ = horizontalAxisName;
  publishedY_ = verticalAxisName;
  value_ = v;
}

}  // namespace platform
