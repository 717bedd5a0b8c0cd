#pragma once
// Text: a label drawn with the game's UI font inside its RectTransform.
//
// Designer fields (plus Graphic's color, raycastTarget and the enabled flag):
//   text       string  UTF-8; '\n' breaks lines; characters the font atlas
//                      lacks draw as '?' ("")
//   fontSize   int     height from the font's ascender to its descender, canvas
//                      units; lines are spaced a little wider (14)
//   alignment  enum    "UpperLeft" .. "LowerRight", nine anchors (UpperLeft)
//   wrap       bool    break lines between words to fit the rect width (true)
// Text does not take pointers unless raycastTarget is set.

#include <string>

#include "platform/ui/graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
};

}  // namespace platform
