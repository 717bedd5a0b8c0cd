#include "platform/ui/image.h"

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(Image, Graphic) {
  component
      .Property<float>(
          "fillAmount", [](const Image& i) { return i.fillAmount(); },
          [](Image& i, float v) { i.SetFillAmount(v); })
      .Enum("fillMethod", &Image::fillMethod, {{"Horizontal", 0}, {"Vertical", 1}})
      .Field("fillOrigin", &Image::fillOrigin);
}

void Image::SetFillAmount(float amount) {
  // NaN would otherwise pass straight through the clamp.
  fillAmount_ = amount >= 0 ? Clamp01(amount) : 0.0f;
}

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
