/*
 * Declares an image's fill and sprite properties and works out which part of its rect the fill
 * covers. Declared writes to the fill amount go through SetFillAmount, as writes from code do, so
 * FilledRect can count on a value from 0 to 1.
 */
#include "platform/ui/image.h"

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(Image, Graphic) {
  component
      .Property<float>(
          "fillAmount", [](const Image& i) { return i.fillAmount(); },
          [](Image& i, float v) { i.SetFillAmount(v); })
      .Range(0, 1)
      .Note("clamped on every write; 1 draws the whole rect")
      .Enum("fillMethod", &Image::fillMethod, {{"Horizontal", 0}, {"Vertical", 1}})
      .Field("fillOrigin", &Image::fillOrigin)
      .Range(0, 1)
      .Note("0 fills from the left or bottom, 1 from the right or top")
      .Enum("sprite", &Image::sprite,
            {{"none", 0},
             {"circle", 1},
             {"ring", 2},
             {"dot", 3},
             {"hand", 4},
             {"stand", 5},
             {"crouch", 6},
             {"drop", 7},
             {"unhide", 8},
             {"pause", 9},
             {"check", 10}})
      .Note("a shape drawn in code instead of the solid rect");
}

void Image::SetFillAmount(float amount) {
  // NaN would otherwise pass straight through the clamp.
  fillAmount_ = amount >= 0 ? Clamp01(amount) : 0.0f;
}

// Moves one edge and leaves the other in place. For x from 100 to 300 and a fill of 0.25, w is 50:
// origin 0 gives 100 to 150, origin 1 gives 250 to 300. A fillOrigin other than 1 acts as 0.
UiRect Image::FilledRect(const UiRect& full) const {
  UiRect r = full;
  if (fillMethod == FillMethod::Vertical) {
    float h = full.height() * fillAmount_;
    if (fillOrigin == 1)
      r.min.y = full.max.y - h;
    else
      r.max.y = full.min.y + h;
  } else {
    float w = full.width() * fillAmount_;
    if (fillOrigin == 1)
      r.min.x = full.max.x - w;
    else
      r.max.x = full.min.x + w;
  }
  return r;
}

}  // namespace platform
