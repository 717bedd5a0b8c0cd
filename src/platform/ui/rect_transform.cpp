/*
 * Finds where an element lies by starting from the topmost canvas's rect and placing each level
 * inside its parent's, down to the element. CanvasRectOf finds that canvas and RectBelow makes the
 * descent with Place; the rect queries and the two screen point functions build on the result.
 * Nothing is cached, so each query walks the hierarchy again and reflects the current anchors and
 * screen size. Layout has y pointing up and the screen has it pointing down, so results cross over
 * through a flip and the canvas scale.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/component_declaration.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/ui_system.h"

namespace platform {

CREAK_COMPONENT(RectTransform) {
  component.Field("anchorMin", &RectTransform::anchorMin)
      .Range(0, 1)
      .Note("lower-left corner of the anchor box, a fraction of the parent rect")
      .Field("anchorMax", &RectTransform::anchorMax)
      .Range(0, 1)
      .Note("upper-right corner of the anchor box, a fraction of the parent rect")
      .Field("pivot", &RectTransform::pivot)
      .Note("the point of this rect that anchoredPosition places, a fraction of it")
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Unit("canvas units")
      .Note("added to the anchor box's size")
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Unit("canvas units")
      .Note("offset of the pivot from its anchor point")
      .Getter("size", [](const RectTransform& t) { return t.rect().size(); })
      .Unit("canvas units")
      .Getter("screenRect",
              [](const RectTransform& t) {
                // Pixels, top-left origin: [left, top, right, bottom].
                UiRect s = t.screenRect();
                Value v = Value::MakeArray();
                for (float f : {s.min.x, s.min.y, s.max.x, s.max.y}) v.Push(Value(static_cast<double>(f)));
                return v;
              })
      .Unit("pixels")
      .Note("[left, top, right, bottom], origin at the top-left corner");
}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Canvas space (+y up) to screen pixels (top-left origin, +y down).
UiRect ToScreen(const UiRect& r, float scale, float screenHeight) {
  // The flip swaps the vertical edges so that min stays the smaller: at scale 1 on a
  // 720-pixel-high screen, y from 100 to 150 becomes 570 to 620.
  return {{r.min.x * scale, screenHeight - r.max.y * scale},
          {r.max.x * scale, screenHeight - r.min.y * scale}};
}
}  // namespace

// With a parent from 0 to 1000, anchors 0 and 1, sizeDelta -40, pivot 0.5 and no offset, the size
// is 960, the pivot point 500 and the rect 20 to 980.
UiRect RectTransform::Place(const UiRect& parent) const {
  Vec2 parentSize = parent.size();
  Vec2 aMin = parent.min + Mul(anchorMin, parentSize);
  Vec2 aMax = parent.min + Mul(anchorMax, parentSize);
  // When both anchors coincide the anchor box is empty and sizeDelta is the size itself.
  Vec2 size = (aMax - aMin) + sizeDelta;
  // The pivot is used twice: here it picks the point within the anchor box, and below it says
  // which point of the rect lands there.
  Vec2 pivotPoint = aMin + Mul(aMax - aMin, pivot) + anchoredPosition;
  UiRect r;
  r.min = pivotPoint - Mul(size, pivot);
  r.max = r.min + size;
  return r;
}

// The rect in the element's own space, with the pivot at the origin: 200 wide with pivot 0.5 runs
// from -100 to 100. Its size comes from the full layout, so a safe area fit is included.
UiRect RectTransform::rect() const {
  Vec2 size = canvasRect().size();
  UiRect r;
  r.min = Mul(size, pivot) * -1.0f;
  r.max = r.min + size;
  return r;
}

namespace {
// The rect of `obj` given that `top` (an ancestor or `obj` itself) is the
// root canvas object with rect `topRect`.
UiRect RectBelow(const GameObject& obj, const Canvas& canvas, const UiRect& topRect) {
  // Ends the recursion. The canvas object takes the canvas rect as it is, so a RectTransform or
  // SafeArea on that object plays no part.
  if (&obj == &canvas.gameObject()) return topRect;
  // The canvas must be obj or an ancestor of it, or this would run past the top of the hierarchy
  // to a null parent.
  UiRect parent = RectBelow(obj.transform().parent()->gameObject(), canvas, topRect);
  auto* rt = obj.GetComponent<RectTransform>();
  // An object without a RectTransform passes its parent's rect on, so plain grouping objects do
  // not disturb the layout.
  if (!rt) return parent;
  UiRect placed = rt->Place(parent);
  // Fitted after placement and before returning, so children are laid out inside the fitted rect.
  if (obj.GetComponent<SafeArea>()) {
    SafeAreaInsets insets;
    if (UiSystem* ui = UiSystem::Of(canvas.engine())) insets = ui->safeAreaInsets();
    placed = SafeArea::Fit(placed, insets, canvas.scaleFactor(), canvas.screenSize());
  }
  return placed;
}
}  // namespace

bool RectTransform::CanvasRectOf(const GameObject& obj, UiRect& out, Canvas** rootCanvas) {
  Canvas* canvas = nullptr;
  // Each canvas met on the way up replaces the last, leaving the topmost; a nested canvas is thus
  // placed like any other element.
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) canvas = c;
  // The output arguments stay untouched on failure.
  if (!canvas) return false;
  out = RectBelow(obj, *canvas, UiRect{{0, 0}, canvas->size()});
  if (rootCanvas) *rootCanvas = canvas;
  return true;
}

UiRect RectTransform::canvasRect() const {
  UiRect r;
  if (!CanvasRectOf(gameObject(), r)) {
    // Not under a canvas: placed in an empty parent at the origin.
    r = Place(UiRect{});
  }
  return r;
}

UiRect RectTransform::screenRect() const {
  UiRect r;
  Canvas* canvas = nullptr;
  if (!CanvasRectOf(gameObject(), r, &canvas)) return {};
  return ToScreen(r, canvas->scaleFactor(), canvas->screenSize().y);
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
  UiRect r;
  Canvas* canvas = nullptr;
  if (!RectTransform::CanvasRectOf(rect.gameObject(), r, &canvas)) return false;
  float scale = canvas->scaleFactor();
  if (!(scale > 0)) return false;
  // The inverse of ToScreen: at scale 2 on a 1440-pixel-high screen, (200, 1040) becomes (100,
  // 200) in canvas units.
  Vec2 point{screen.x / scale, (canvas->screenSize().y - screen.y) / scale};
  Vec2 pivotPoint = r.min + Mul(r.size(), rect.pivot);
  // Measured from the pivot, so it is in the same space as rect(); local is written only on
  // success.
  local = point - pivotPoint;
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
  UiRect r;
  Canvas* canvas = nullptr;
  if (!RectTransform::CanvasRectOf(rect.gameObject(), r, &canvas)) return false;
  float scale = canvas->scaleFactor();
  // A scale of 0 would shrink the rect to a single point, so nothing counts as hit.
  if (!(scale > 0)) return false;
  return ToScreen(r, scale, canvas->screenSize().y).Contains(screen);
}

}  // namespace platform
