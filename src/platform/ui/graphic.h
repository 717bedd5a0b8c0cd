#pragma once
// Graphic: what Image and Text share. The component's enabled flag decides
// whether it draws and takes pointers; its colour is multiplied into the
// drawing, and alpha 0 draws nothing but still takes pointers. Only a
// raycast target takes pointer presses (an Image is one by default, a Text
// is not).

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  RectTransform* rectTransform() const;
};

}  // namespace platform
