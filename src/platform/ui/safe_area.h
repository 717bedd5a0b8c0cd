#pragma once
// SafeArea: keeps a UI element out of a phone's notch, rounded corners and
// home indicator. An object with a RectTransform and a SafeArea is cut to
// the screen's safe area: the screen minus `safeAreaInsets` (left, top,
// right, bottom, in screen pixels; zero on a desktop). Stretched over its
// parent (anchors 0..1) it becomes the safe area itself, so controls laid
// out inside it keep clear of the insets while full-screen overlays next to
// it still cover the whole screen.

#include "platform/app/safe_area_insets.h"
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

struct UiRect;

class SafeArea : public Component {
 public:
  /// `placed` (canvas units, +y up) cut to the safe area of a screen of
  /// `screen` pixels laid out at `scale` pixels per canvas unit. A rect
  /// wholly outside the safe area collapses to an empty one on its edge.
  static UiRect Fit(const UiRect& placed, const SafeAreaInsets& insets, float scale, Vec2 screen);
};

}  // namespace platform
