/*
 * Declares the properties that drawable UI components share and finds the RectTransform beside
 * them. The enabled flag is declared through its getter and setter, so writes to it go through
 * SetEnabled.
 */
#include "platform/ui/graphic.h"

#include "platform/core/component_declaration.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

CREAK_ABSTRACT_COMPONENT(Graphic) {
  component
      .Property<bool>(
          "enabled", [](const Graphic& g) { return g.enabled(); },
          [](Graphic& g, bool on) { g.SetEnabled(on); })
      .Note("draws and takes pointers")
      .Field("color", &Graphic::color)
      .Range(0, 1)
      .Note("multiplied into the drawing; alpha 0 draws nothing but still takes pointers")
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Note("takes pointer presses");
}

// Looked up anew on each call, so callers should keep the result when using it repeatedly.
RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace platform
