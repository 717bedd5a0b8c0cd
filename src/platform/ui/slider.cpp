/*
 * Maps pointer positions to a value in a range and shows that value through the anchors of a fill
 * and a handle rect. A pointer becomes a fraction of the track, then a value that is clamped,
 * stored, drawn and, if it reads differently from before, announced through onValueChanged. Reads
 * clamp again, because the range can change after the value was stored.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/component_declaration.h"
#include "platform/core/game_object.h"

namespace platform {

CREAK_COMPONENT(Slider) {
  component.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Note("below minValue: the range reads as empty at minValue")
      .Property<float>(
          "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.LoadValue(v); })
      .Note("read clamped to the range and rounded with wholeNumbers")
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Note("rounds the value to integers")
      .Field("interactable", &Slider::interactable)
      .Note("pointers move the value")
      .Enum("direction", &Slider::direction,
            {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}})
      .Field("fillRect", &Slider::fillRect)
      .Note("optional bar stretched from the start of the track to the value")
      .Field("handleRect", &Slider::handleRect)
      .Note("optional knob placed at the value")
      .Field("onValueChanged", &Slider::onValueChanged)
      .Note("run whenever the value changes")
      .Getter("normalizedValue", [](const Slider& s) { return s.normalizedValue(); })
      .Range(0, 1);
}

namespace {
bool Horizontal(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
float& Axis(Vec2& v, bool horizontal) { return horizontal ? v.x : v.y; }
RectTransform* ParentRect(const RectTransform* rt) {
  if (!rt || !rt->transform().parent()) return nullptr;
  return rt->transform().parent()->gameObject().GetComponent<RectTransform>();
}
}  // namespace

float Slider::Clamped(float v) const {
  if (!(maxValue > minValue)) return minValue;
  // NaN is the only value unequal to itself; it reads as minValue.
  if (!(v == v)) v = minValue;
  v = Clamp(v, minValue, maxValue);
  // Rounding can step outside a fractional range, hence the second clamp: in 0..2.5 a value of 2.5
  // rounds to 3 and comes back as 2.5.
  if (wholeNumbers) v = Clamp(std::round(v), minValue, maxValue);
  return v;
}

float Slider::value() const { return Clamped(raw_); }

void Slider::SetValueWithoutNotify(float v) {
  raw_ = Clamped(v);
  UpdateVisuals();
}

// Compares values as read, so with wholeNumbers a move from 2.1 to 2.3 stays at 2 and runs
// nothing. The new value is stored and drawn before the targets run.
void Slider::SetValue(float v) {
  float before = value();
  SetValueWithoutNotify(v);
  if (value() != before) RunValueChanged();
}

float Slider::normalizedValue() const {
  if (!(maxValue > minValue)) return 0;
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + Clamp01(t) * (maxValue - minValue)); }

// Changes only the anchors along the slider's axis. RightToLeft at t = 0.25 puts the fill at
// 0.75..1 and the handle at 0.75.
void Slider::UpdateVisuals() {
  bool horizontal = Horizontal(direction);
  bool reversed = Reversed(direction);
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Axis(fill->anchorMin, horizontal) = reversed ? 1 - t : 0;
    Axis(fill->anchorMax, horizontal) = reversed ? 1 : t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Axis(handle->anchorMin, horizontal) = reversed ? 1 - t : t;
    Axis(handle->anchorMax, horizontal) = reversed ? 1 - t : t;
  }
}

// The handle's anchors are fractions of its parent, so measuring pointers against that same rect
// puts the handle's anchor where the finger is.
RectTransform* Slider::track() const {
  if (RectTransform* r = ParentRect(handleRect.Get())) return r;
  if (RectTransform* r = ParentRect(fillRect.Get())) return r;
  return GetComponent<RectTransform>();
}

void Slider::Awake() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEventData& e) { FromPointer(e); }
void Slider::OnDrag(const PointerEventData& e) { FromPointer(e); }

void Slider::FromPointer(const PointerEventData& e) {
  if (!interactable) return;
  RectTransform* tr = track();
  Vec2 local;
  if (!tr || !ScreenPointToLocalPointInRectangle(*tr, e.position, local)) return;
  UiRect r = tr->rect();
  bool horizontal = Horizontal(direction);
  float extent = horizontal ? r.width() : r.height();
  if (!(extent > 0)) return;
  // On a 200 unit wide track with a centred pivot, r.min.x is -100, so local.x = 50 gives 0.75, or
  // 0.25 once reversed.
  float t = ((horizontal ? local.x - r.min.x : local.y - r.min.y)) / extent;
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::RunValueChanged() { onValueChanged.Invoke(); }

}  // namespace platform
