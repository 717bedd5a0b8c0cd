#pragma once
// Canvas: the root of a screen-space UI tree. Everything below it is laid
// out in canvas units, origin at the bottom-left corner, +y up; one canvas
// unit is `scaleFactor()` screen pixels, from the reference resolution the
// layout was designed for and the screen's width, height or a geometric
// blend of the two. Higher sorting orders draw above and take pointers
// first; ties go to the canvas activated first.
// A canvas below another canvas is laid out as a plain element of its parent
// and draws in its parent's order.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 1;
  int sortingOrder = 0;

  /// Screen pixels per canvas unit for the current screen size; 0 when the
  /// screen or the reference resolution is degenerate.
  float scaleFactor() const;
  /// The current screen size in pixels (from the UI system).
  Vec2 screenSize() const;
  /// The screen size in canvas units (the rect of the canvas itself).
  Vec2 size() const;
  /// True when no ancestor carries a Canvas.
  bool isRootCanvas() const;
  /// Scale for a given screen size (pure; also used by the layout pass).
  float ScaleFor(Vec2 screen) const;
  /// Tie-breaker for equal sorting orders: order of first activation.
  uint64_t serial() const { return serial_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_ = 0;
};

}  // namespace platform
