#pragma once
// Text: a label drawn with the game's UI font inside its RectTransform, at
// one of nine anchors, optionally broken between words to fit the rect's
// width. UTF-8; '\n' breaks lines; characters the font atlas lacks draw as
// '?'. The font size is the height from the font's ascender to its
// descender in canvas units; lines are spaced a little wider.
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
