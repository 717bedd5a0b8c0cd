#pragma once
// Graphic: what Image and Text share. The component's enabled flag decides
// whether it draws and takes pointers.
//
// Designer fields:
//   color          Color  multiplied into the drawing; alpha 0 draws nothing
//                         but still takes pointers (1, 1, 1, 1)
//   raycastTarget  bool   takes pointer presses (Image: true, Text: false)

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
