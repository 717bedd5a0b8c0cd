#pragma once
// Image: a solid rectangle filling its RectTransform, optionally cut to a
// fraction of its width or height (progress bars, the loading bar). The
// fill amount is clamped to 0..1 on every write; 1 draws the whole rect.
// With a sprite (ui_sprite.h) it draws that shape stretched to the rect
// instead, tinted by its colour (the fill cuts the shape alike); pointers
// still hit the whole rect.

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_sprite.h"

namespace platform {

enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Graphic {
 public:
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  UiSprite sprite = UiSprite::None;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  /// The part of `full` (canvas space, +y up) that the fill covers.
  UiRect FilledRect(const UiRect& full) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace platform
