#pragma once
// RectTransform: the rectangle of a UI element, placed relative to its
// parent's rectangle. Canvas units, origin bottom-left, +y up; anchors and
// pivot are fractions of the parent rect and of this rect.
//
// size = (anchorMax - anchorMin) * parentSize + sizeDelta; the pivot sits at
// lerp(anchorMinPoint, anchorMaxPoint, pivot) + anchoredPosition.
// The parent rect is the nearest ancestor's RectTransform, the canvas for
// an element right under a root canvas; an object between them without a
// RectTransform passes its parent's rect through. The object's Transform
// position, rotation and scale do not move UI elements.

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class Canvas;

struct UiRect {
  Vec2 min;  // lower-left corner (canvas space) or top-left (screen space)
  Vec2 max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  /// Edges included.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  /// This rect relative to its own pivot: min = -pivot * size.
  UiRect rect() const;
  /// This rect in the space of its root canvas (computed from the parent
  /// chain on each call, so it reflects changes made this frame).
  UiRect canvasRect() const;
  /// This rect on the screen: pixels, min = top-left corner, +y down.
  UiRect screenRect() const;
  /// The root canvas above this element; null when there is none.
  Canvas* canvas() const;

  /// The rect that anchors, pivot and offsets give inside `parent`.
  UiRect Place(const UiRect& parent) const;
  /// The rect an object gets in canvas space: a root canvas fills the
  /// canvas, a RectTransform is placed in its parent's rect, anything else
  /// passes the parent's rect through. False when `obj` is under no canvas.
  static bool CanvasRectOf(const GameObject& obj, UiRect& out, Canvas** rootCanvas = nullptr);
};

/// Converts a screen point (pixels, top-left origin) into a point relative to
/// the pivot of `rect`, in canvas units, +y up. False (and `local`
/// untouched) when the rect is under no canvas or the canvas has no scale.
/// Screen-space canvases need no camera, so none is taken.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local);
/// True when the screen point lies on the rect (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);

}  // namespace platform
