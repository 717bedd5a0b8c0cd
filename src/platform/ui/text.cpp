/*
 * Registers the label's fields with the component system, naming Graphic as the base; the text is
 * broken into lines and drawn by UiSystem::DrawText.
 */
#include "platform/ui/text.h"

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(Text, Graphic) {
  // The alignment numbers carry meaning: DrawText takes value % 3 as column and value / 3 as row,
  // so MiddleRight (5) is column 2, row 1.
  component.Field("text", &Text::text)
      .Note("UTF-8; \\n breaks lines; characters the font lacks draw as ?")
      .Field("fontSize", &Text::fontSize)
      .Unit("canvas units")
      .Note("from the font's ascender to its descender")
      .Enum("alignment", &Text::alignment,
            {{"UpperLeft", 0},
             {"UpperCenter", 1},
             {"UpperRight", 2},
             {"MiddleLeft", 3},
             {"MiddleCenter", 4},
             {"MiddleRight", 5},
             {"LowerLeft", 6},
             {"LowerCenter", 7},
             {"LowerRight", 8}})
      .Field("wrap", &Text::wrap)
      .Note("breaks lines between words to fit the rect's width");
}

}  // namespace platform
