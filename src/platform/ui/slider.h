#pragma once
// Slider: a value between minValue and maxValue set by dragging along a
// track (volume, look sensitivity). The value reads clamped to the range
// (and rounded with wholeNumbers); a reversed range reads as empty at
// minValue, and a scene may list the value before the range. Every change
// of the value runs onValueChanged (its targets read value() for the new
// value). An optional fill bar stretches from the start of the track to the
// value and an optional knob sits at the value.
// The track is the parent rect of handleRect, else of fillRect, else the
// slider's own rect. A press needs a raycast target (usually the background
// image on the slider's object, or the handle's image below it).

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace platform {

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  EventList onValueChanged;

  float value() const;
  /// Clamps (and rounds) to the current range; runs onValueChanged when the
  /// value read back differs from before.
  void SetValue(float v);
  /// Sets without running onValueChanged (loading, restoring settings).
  void SetValueWithoutNotify(float v);
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  /// Scene loading: keeps the value as written (read back clamped), so a
  /// file may give it before the range.
  void LoadValue(float v) { raw_ = v; }

  /// Moves fillRect's and handleRect's anchors to the value; the layout pass
  /// calls it every frame, and every value change does.
  void UpdateVisuals();
  /// The rect whose extent maps to the range.
  RectTransform* track() const;

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  float Clamped(float v) const;
  void FromPointer(const PointerEventData& e);
  void RunValueChanged();
  float raw_ = 0;  // as written; value() clamps on read
};

}  // namespace platform
