#include "platform/ui/graphic.h"

#include "platform/core/component_declaration.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

CREAK_ABSTRACT_COMPONENT(Graphic) {
  component
      .Property<bool>(
          "enabled", [](const Graphic& g) { return g.enabled(); }, [](Graphic& g, bool on) { g.SetEnabled(on); })
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace platform
