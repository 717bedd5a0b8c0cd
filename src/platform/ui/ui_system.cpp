/*
 * Places UI elements, routes pointers to them and turns them into quads. Layout walks the active
 * root canvases and fills elements_ in drawing order; BuildDrawList reads that list forwards, and
 * Raycast backwards so that the topmost element wins. Pointer events go through HandlePointer,
 * which keeps a record per finger from press to release, so drags and lifts reach the object that
 * was pressed. Elements hold raw pointers and an index into canvases_, so use them only until the
 * next Layout.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/look_pad.h"
#include "platform/ui/menu_navigation.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

UiRect ToScreen(const UiRect& r, float scale, float screenHeight) {
  // The y flip swaps the edges: the canvas top, max.y, becomes the screen's min.y. At scale 2 on a
  // 600 pixel high screen, canvas y 10..60 becomes 480..580.
  return {{r.min.x * scale, screenHeight - r.max.y * scale},
          {r.max.x * scale, screenHeight - r.min.y * scale}};
}

Color Tinted(Color c, const Button* b) {
  if (!b) return c;
  Color t = b->tint();
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

bool TakesPointers(const Graphic* g) { return g && g->raycastTarget && g->enabled(); }

// The nearest object, from `obj` up, with an enabled pointer handler.
GameObject* HandlerObject(GameObject* obj) {
  // Walking up lets an icon or label without a handler pass its press to the control that contains
  // it.
  for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return &t->gameObject();
  }
  return nullptr;
}

template <class T>
void RemoveRef(std::vector<Ref<T>>& refs, const T* item) {
  // Empty refs go too, so each add or remove also tidies the list.
  refs.erase(std::remove_if(refs.begin(), refs.end(), [&](const Ref<T>& r) { return !r || r.Get() == item; }),
             refs.end());
}

}  // namespace

UiSystem::UiSystem(Engine& engine, int screenWidth, int screenHeight) : font_(engine) {
  SetScreenSize(screenWidth, screenHeight);
}
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Of(Engine& engine) { return engine.Get<UiSystem>(); }

void UiSystem::SetScreenSize(int width, int height) {
  screen_ = {static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))};
}

// ---- registries ----

void UiSystem::AddCanvas(Canvas* canvas) {
  // Removing first keeps a single entry per canvas, even when it is added twice.
  RemoveRef(canvasRefs_, canvas);
  canvasRefs_.push_back(Ref<Canvas>(canvas));
}
void UiSystem::RemoveCanvas(Canvas* canvas) { RemoveRef(canvasRefs_, canvas); }
void UiSystem::AddLookPad(LookPad* pad) {
  RemoveRef(lookPads_, pad);
  lookPads_.push_back(Ref<LookPad>(pad));
}
void UiSystem::RemoveLookPad(LookPad* pad) { RemoveRef(lookPads_, pad); }
void UiSystem::AddNavigation(MenuNavigation* navigation) {
  // Adding again moves the navigation to the end of the list, where TopNavigation looks first.
  RemoveRef(navigations_, navigation);
  navigations_.push_back(Ref<MenuNavigation>(navigation));
}
void UiSystem::RemoveNavigation(MenuNavigation* navigation) { RemoveRef(navigations_, navigation); }

MenuNavigation* UiSystem::TopNavigation() const {
  for (auto it = navigations_.rbegin(); it != navigations_.rend(); ++it)
    if (MenuNavigation* n = it->Get(); n && n->isActiveAndEnabled()) return n;
  return nullptr;
}

// ---- layout ----

const std::vector<UiSystem::Element>& UiSystem::Layout(Vec2 size) {
  // Kept for the y flip and the safe area cut; BuildDrawList may pass a size other than screen_.
  layoutScreen_ = size;
  canvases_.clear();
  elements_.clear();
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& r : canvasRefs_) {
    Canvas* c = r.Get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  }
  // std::sort does not keep the order of equal items, so serial() settles ties in sortingOrder.
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial() < b->serial();
  });
  for (Canvas* c : roots) {
    float scale = c->ScaleFor(size);
    // The size is divided by the scale next, so a canvas without a positive scale is left out with
    // all its elements.
    if (!(scale > 0)) continue;
    canvases_.push_back({c, scale});
    UiRect full{{0, 0}, size / scale};
    Visit(c->gameObject(), full, static_cast<int>(canvases_.size()) - 1);
  }
  return elements_;
}

void UiSystem::Visit(GameObject& obj, const UiRect& parent, int canvasIndex) {
  // Returning here leaves out the whole subtree below an inactive object.
  if (!obj.activeSelf()) return;
  // This reference stays valid through the recursion because Visit adds nothing to canvases_.
  const CanvasInfo& info = canvases_[canvasIndex];
  bool isRoot = &obj == &info.canvas->gameObject();
  Element el;
  el.object = &obj;
  el.canvas = canvasIndex;
  RectTransform* rt = nullptr;
  Slider* slider = nullptr;
  // Where an object has several components of one kind, the first is used.
  for (const auto& c : obj.components()) {
    Component* p = c.get();
    // Exact engine types are told apart by their type id alone; anything
    // else may still derive from one of them.
    const std::type_info& type = typeid(*p);
    if (type == typeid(RectTransform)) {
      if (!rt) rt = static_cast<RectTransform*>(p);
    } else if (type == typeid(Image)) {
      if (!el.image) el.image = static_cast<Image*>(p);
    } else if (type == typeid(Text)) {
      if (!el.text) el.text = static_cast<Text*>(p);
    } else if (type == typeid(Button)) {
      if (!el.button) el.button = static_cast<Button*>(p);
    } else if (type == typeid(Slider)) {
      if (!slider) slider = static_cast<Slider*>(p);
    } else if (type != typeid(Canvas)) {
      if (!rt) rt = dynamic_cast<RectTransform*>(p);
      if (!el.image) el.image = dynamic_cast<Image*>(p);
      if (!el.text) el.text = dynamic_cast<Text*>(p);
      if (!el.button) el.button = dynamic_cast<Button*>(p);
      if (!slider) slider = dynamic_cast<Slider*>(p);
    }
  }
  // A root canvas takes the full rect even if it has a RectTransform of its own.
  el.canvasRect = isRoot ? parent : (rt ? rt->Place(parent) : parent);
  // Cut before the screen rect is derived and the children are visited, so both follow the safe
  // area.
  if (rt && !isRoot && obj.GetComponent<SafeArea>())
    el.canvasRect = SafeArea::Fit(el.canvasRect, safeAreaInsets_, info.scale, layoutScreen_);
  el.screenRect = ToScreen(el.canvasRect, info.scale, layoutScreen_.y);
  // The fill and handle below a slider follow its value before they are placed.
  if (slider && slider->enabled()) slider->UpdateVisuals();
  UiRect rect = el.canvasRect;
  // Added before its children, so children draw over their parent and later siblings over earlier
  // ones.
  elements_.push_back(el);
  for (Transform* child : obj.transform().children()) Visit(child->gameObject(), rect, canvasIndex);
}

GameObject* UiSystem::Raycast(Vec2 screen) {
  // A fresh layout makes the hit test see changes made since the last one, and leaves elements_
  // current for the caller.
  Layout(screen_);
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    // Graphics that are disabled or not raycast targets let the point through to whatever lies
    // beneath.
    if (!TakesPointers(it->image) && !TakesPointers(it->text)) continue;
    if (it->screenRect.Contains(screen)) return it->object;
  }
  return nullptr;
}

// ---- pointers ----

GameObject* UiSystem::PressedBy(int finger) const {
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? nullptr : it->second.handler.Get();
}

void UiSystem::Dispatch(GameObject* handler, const PointerEventData& e, PointerEvent::Phase phase,
                        bool click) {
  // The object may have been hidden between the press and this event.
  if (!handler || !handler->activeInHierarchy()) return;
  // Gathered before any call, so a handler that adds or removes components does not disturb the
  // walk over the list.
  std::vector<PointerHandler*> targets;
  for (const auto& c : handler->components())
    if (c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) targets.push_back(h);
  for (PointerHandler* h : targets) {
    // An exception is logged here and the remaining handlers still get the event.
    try {
      if (click)
        h->OnPointerClick(e);
      else if (phase == PointerEvent::Phase::Down)
        h->OnPointerDown(e);
      else if (phase == PointerEvent::Phase::Drag)
        h->OnDrag(e);
      else
        h->OnPointerUp(e);
    } catch (const std::exception& ex) {
      Log(handler->engine(), "UI pointer handler on \"" + handler->name() + "\" threw: " + ex.what());
    } catch (...) {
      Log(handler->engine(), "UI pointer handler on \"" + handler->name() + "\" threw");
    }
  }
}

void UiSystem::EndPress(int finger, Vec2 position, bool allowClick) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  // Copied and erased before anything is dispatched, so a handler asking PressedBy during the lift
  // finds the press already over.
  Finger f = it->second;
  fingers_.erase(it);
  PointerEventData e;
  e.finger = finger;
  e.position = position;
  e.delta = position - f.last;
  e.pressPosition = f.pressPosition;
  e.hitObject = f.hit;
  e.pointerPress = f.handler;
  e.canvas = f.canvas;
  GameObject* handler = f.handler.Get();
  Dispatch(handler, e, PointerEvent::Phase::Up, false);
  // A click needs the lift to land on the handler that was pressed. Pressing one button and
  // lifting over another sends the first its up event and clicks neither. The raycast comes after
  // the up event, so it sees what that handler changed.
  if (allowClick && handler && HandlerObject(Raycast(position)) == handler)
    Dispatch(handler, e, PointerEvent::Phase::Up, true);
}

void UiSystem::HandlePointer(const PointerEvent& pe) {
  switch (pe.phase) {
    case PointerEvent::Phase::Down: {
      // A second press of a finger whose lift did not arrive first ends the old press, without a
      // click.
      EndPress(pe.finger, pe.position, false);
      GameObject* hit = Raycast(pe.position);
      Finger f;
      f.hit = ObjectRef(hit);
      f.handler = ObjectRef(HandlerObject(hit));
      f.pressPosition = f.last = pe.position;
      // elements_ still holds the layout that Raycast just made, so the canvas index can be looked
      // up.
      if (hit)
        for (const Element& el : elements_)
          if (el.object == hit) f.canvas = Ref<Canvas>(canvases_[el.canvas].canvas);
      // Recorded before the dispatch, so PressedBy already answers inside OnPointerDown.
      fingers_[pe.finger] = f;
      // A control pressed with the pointer takes the menu's highlight too.
      if (MenuNavigation* nav = TopNavigation(); nav && f.handler)
        for (GameObject* control : nav->Controls())
          if (control == f.handler.Get()) nav->selected = f.handler;
      PointerEventData e;
      e.finger = pe.finger;
      e.position = e.pressPosition = pe.position;
      e.hitObject = f.hit;
      e.pointerPress = f.handler;
      e.canvas = f.canvas;
      Dispatch(f.handler.Get(), e, PointerEvent::Phase::Down, false);
      break;
    }
    case PointerEvent::Phase::Drag: {
      auto it = fingers_.find(pe.finger);
      // Moves of a finger with no recorded press are dropped.
      if (it == fingers_.end()) break;
      Finger& f = it->second;
      PointerEventData e;
      e.finger = pe.finger;
      e.position = pe.position;
      e.delta = pe.position - f.last;
      e.pressPosition = f.pressPosition;
      e.hitObject = f.hit;
      e.pointerPress = f.handler;
      e.canvas = f.canvas;
      // Updating last on each move makes delta the step since the previous event: x going 100,
      // 110, 115 reports 10, then 5. It is done before the dispatch so that f is not needed after
      // handlers run.
      f.last = pe.position;
      GameObject* handler = f.handler.Get();
      Dispatch(handler, e, PointerEvent::Phase::Drag, false);
      break;
    }
    case PointerEvent::Phase::Up:
      EndPress(pe.finger, pe.position, true);
      break;
  }
}

void UiSystem::OnInput(Engine& engine) {
  // Pointers come first, so a highlight moved by a press is what the navigation works with in the
  // same frame.
  for (const PointerEvent& e : engine.input().TakePointerEvents()) HandlePointer(e);
  if (MenuNavigation* nav = TopNavigation()) {
    nav->Current();  // keeps the highlight on a usable control, drawn or not
    bool laidOut = false;
    // The layout is made only if the navigation asks for a rect, and once per call of OnInput. The
    // returned pointer points into elements_.
    nav->HandleInput(engine.input(), [this, &laidOut](const GameObject* obj) -> const UiRect* {
      if (!laidOut) Layout(screen_);
      laidOut = true;
      for (const Element& el : elements_)
        if (el.object == obj) return &el.screenRect;
      return nullptr;
    });
  }
  float dt = engine.time().unscaledDeltaTime;
  // Copied first, so a pad that registers or unregisters another does not disturb the loop;
  // whether each pad is active is checked just before its turn.
  std::vector<LookPad*> pads;
  for (const Ref<LookPad>& r : lookPads_)
    if (LookPad* p = r.Get()) pads.push_back(p);
  for (LookPad* p : pads)
    if (p->isActiveAndEnabled()) p->PublishFrame(dt);
}

// ---- drawing ----

void UiSystem::BuildDrawList(int screenWidth, int screenHeight, std::vector<UiQuad>& out) {
  out.clear();
  MenuNavigation* nav = TopNavigation();
  // With no navigation this stays null and matches no element, so nav is dereferenced below only
  // when it exists.
  GameObject* highlighted = nav ? nav->Current() : nullptr;
  Layout({static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  for (const Element& el : elements_) {
    float scale = canvases_[el.canvas].scale;
    if (const Image* img = el.image; img && img->enabled() && img->fillAmount() > 0) {
      Color c = Tinted(img->color, el.button);
      if (c.a > 0) {
        UiRect r = ToScreen(img->FilledRect(el.canvasRect), scale, layoutScreen_.y);
        Vec2 uv0, uv1;
        if (r.width() <= 0 || r.height() <= 0) {
          // nothing to draw
        } else if (img->sprite != UiSprite::None && font_.SpriteUv(img->sprite, uv0, uv1)) {
          // The fill cuts the sprite where it cuts the rect.
          UiRect whole = el.screenRect;
          // Turns a screen point into the atlas point at the same fraction of the whole rect. If
          // the rect spans x 200..300 and the fill ends at 250, the sprite is cut at half its
          // width instead of being squeezed.
          auto at = [&](Vec2 p) {
            Vec2 t{(p.x - whole.min.x) / whole.width(), (p.y - whole.min.y) / whole.height()};
            return Vec2{uv0.x + (uv1.x - uv0.x) * t.x, uv0.y + (uv1.y - uv0.y) * t.y};
          };
          out.push_back({r.min, r.max, c, true, at(r.min), at(r.max)});
        } else {
          // Reached without a sprite, or when the atlas cannot supply it: a plain rectangle.
          out.push_back({r.min, r.max, c, false, {}, {}});
        }
      }
    }
    // Drawn between image and text, so the element's own label stays on top of the frame.
    if (el.object == highlighted) DrawHighlight(*nav, el, out);
    if (const Text* txt = el.text; txt && txt->enabled() && !txt->text.empty() && txt->color.a > 0)
      DrawText(*txt, el, out);
  }
}

void UiSystem::DrawHighlight(const MenuNavigation& nav, const Element& el, std::vector<UiQuad>& out) const {
  // At least one pixel, so a small canvas scale cannot make the frame vanish. The frame lies
  // outside the rect.
  float w = std::max(1.0f, nav.highlightWidth * canvases_[el.canvas].scale);
  Vec2 a = el.screenRect.min - Vec2{w, w}, b = el.screenRect.max + Vec2{w, w};
  const Color c = nav.highlightColor;
  out.push_back({a, {b.x, a.y + w}, c, false, {}, {}});                   // top
  out.push_back({{a.x, b.y - w}, b, c, false, {}, {}});                   // bottom
  // The side bars stop at the top and bottom bars, so a translucent colour is not blended twice in
  // the corners.
  out.push_back({{a.x, a.y + w}, {a.x + w, b.y - w}, c, false, {}, {}});  // left
  out.push_back({{b.x - w, a.y + w}, {b.x, b.y - w}, c, false, {}, {}});  // right
}

UiAtlas UiSystem::Atlas() const { return font_.Atlas(); }

void UiSystem::DrawText(const Text& text, const Element& el, std::vector<UiQuad>& out) {
  if (!font_.EnsureLoaded()) return;
  float px = static_cast<float>(text.fontSize) * canvases_[el.canvas].scale;
  if (!(px > 0)) return;
  const UiRect& box = el.screenRect;

  // Lines: hard breaks, then greedy word wrap to the box width.
  std::vector<std::string> lines;
  size_t start = 0;
  // The <= gives text ending in a line break a last empty line: "a\n" becomes "a" and "", and both
  // count towards the height.
  while (start <= text.text.size()) {
    size_t end = text.text.find('\n', start);
    if (end == std::string::npos) end = text.text.size();
    std::string para = text.text.substr(start, end - start);
    if (!text.wrap || font_.Measure(para, px) <= box.width()) {
      lines.push_back(para);
    } else {
      std::string line;
      size_t w = 0;
      while (w <= para.size()) {
        size_t sp = para.find(' ', w);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(w, sp - w);
        std::string candidate = line.empty() ? word : line + " " + word;
        // An empty line takes the next word whatever its width, so an overlong word sticks out and
        // is not split. If "one two" fits but "one two three" does not, the lines are "one two"
        // and "three".
        if (line.empty() || font_.Measure(candidate, px) <= box.width()) {
          line = candidate;
        } else {
          lines.push_back(line);
          line = word;
        }
        w = sp + 1;
      }
      lines.push_back(line);
    }
    start = end + 1;
  }

  int col = static_cast<int>(text.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(text.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  float lineHeight = font_.LineHeight(px);
  float total = lineHeight * static_cast<float>(lines.size());
  // Three lines of 20 pixels in a box from y 100 to 200 start at 100, 120 or 140 for upper, middle
  // or lower.
  float top = row == 0 ? box.min.y : row == 1 ? box.center().y - total * 0.5f : box.max.y - total;
  float ascent = font_.Ascent(px);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    float width = font_.Measure(line, px);
    float x = col == 0 ? box.min.x : col == 1 ? box.center().x - width * 0.5f : box.max.x - width;
    // The baseline and the line's start snap to whole pixels; the advances after that are added
    // unrounded.
    float baseline = std::round(top + lineHeight * static_cast<float>(i) + ascent);
    x = std::round(x);
    for (size_t k = 0; k < line.size();) {
      // The loop has no step of its own: DecodeUtf8 moves k past the character it reads.
      FontAtlas::Glyph g = font_.GlyphFor(DecodeUtf8(line, k), px);
      if (g.visible) {
        Vec2 pen{x, baseline};
        out.push_back({pen + g.min, pen + g.max, text.color, true, g.uv0, g.uv1});
      }
      // Glyphs with nothing to draw still move the pen.
      x += g.advance;
    }
  }
}

}  // namespace platform
