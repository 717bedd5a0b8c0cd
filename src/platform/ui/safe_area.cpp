/*
 * Cuts a placed UI rect to the part of the screen that the insets leave free, working in canvas
 * units with +y up.
 */
#include "platform/ui/safe_area.h"

#include <algorithm>

#include "platform/core/component_declaration.h"
#include "platform/ui/rect_transform.h"

namespace platform {

CREAK_COMPONENT(SafeArea) {}

UiRect SafeArea::Fit(const UiRect& placed, const SafeAreaInsets& insets, float scale, Vec2 screen) {
  if (!(scale > 0)) return placed;
  auto inset = [](float v) { return std::max(0.0f, v); };
  Vec2 safeMin{inset(insets.left) / scale, inset(insets.bottom) / scale};
  Vec2 safeMax{(screen.x - inset(insets.right)) / scale, (screen.y - inset(insets.top)) / scale};
  UiRect r;
  // The inner std::max keeps the clamp bounds in order when the insets exceed the screen, and
  // clamping max from r.min stops the result turning inside out.
  r.min = {std::clamp(placed.min.x, safeMin.x, std::max(safeMin.x, safeMax.x)),
           std::clamp(placed.min.y, safeMin.y, std::max(safeMin.y, safeMax.y))};
  r.max = {std::clamp(placed.max.x, r.min.x, std::max(r.min.x, safeMax.x)),
           std::clamp(placed.max.y, r.min.y, std::max(r.min.y, safeMax.y))};
  return r;
}

}  // namespace platform
