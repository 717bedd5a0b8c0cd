#pragma once
// Image: a solid rectangle filling its RectTransform, optionally cut to a
// fraction of its width or height (progress bars, the loading bar).
//
// Designer fields (plus Graphic's color, raycastTarget and the enabled flag):
//   fillAmount  float  0..1, clamped on every write; 1 draws the whole rect (1)
//   fillMethod  enum   "Horizontal" | "Vertical" (Horizontal)
//   fillOrigin  int    0 = fill from the left / bottom, 1 = from the right / top (0)

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Graphic {
 public:
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  /// The part of `full` (canvas space, +y up) that the fill covers.
  UiRect FilledRect(const UiRect& full) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace platform
