#pragma once
// Image: a solid rectangle filling its RectTransform, optionally cut to a
// fraction of its width or height (progress bars, the loading bar). The
// fill amount is clamped to 0..1 on every write; 1 draws the whole rect.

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
