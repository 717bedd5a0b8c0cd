#pragma once
// The UI subsystem: lays out every active canvas, routes the frame's pointer
// events to UI components and hands the renderer its quads.
//
// Pointer routing (input phase, after the frame's button edges): each event
// from VirtualInput::TakePointerEvents is handled in order. A down finds the
// topmost raycast target under the finger: an active, enabled Graphic with
// raycastTarget whose rect holds the point; later siblings and children lie
// above earlier ones, and canvases of higher sortingOrder above lower ones.
// From there the nearest object (itself or an ancestor) with an enabled
// PointerHandler component receives down, every drag and the up of that
// finger, wherever the finger moves; each finger is routed independently.
// A drag or up of a finger that is not down is ignored; a second down of a
// finger that is still down first ends its earlier press.
//
// Menu presses (input phase, after the pointers): the active MenuNavigation
// activated last handles them (see menu_navigation.h), and its highlighted
// control is drawn with a frame around it.
//
// Screen size: pixels, set at install from the platform options; the window
// updates it on resize with SetScreenSize.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/subsystem.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/font_atlas.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/ui_draw.h"

namespace platform {

class Button;
class Canvas;
class Graphic;
class Image;
class LookPad;
class MenuNavigation;
class Slider;
class Text;

class UiSystem : public Subsystem, public UiDrawSource {
 public:
  UiSystem(Engine& engine, int screenWidth, int screenHeight);
  ~UiSystem() override;

  /// The UI system of `engine`, or null when the UI is not installed.
  static UiSystem* Of(Engine& engine);

  // ---- screen ----
  void SetScreenSize(int width, int height);
  Vec2 screenSize() const { return screen_; }
  /// The device's notch and corners, in screen pixels (see safe_area.h).
  void SetSafeAreaInsets(const SafeAreaInsets& insets) { safeAreaInsets_ = insets; }
  const SafeAreaInsets& safeAreaInsets() const { return safeAreaInsets_; }

  // ---- layout ----
  /// One laid-out UI object, in drawing order.
  struct Element {
    GameObject* object = nullptr;  // valid until the end of the frame
    UiRect canvasRect;             // canvas units, +y up
    UiRect screenRect;             // pixels, top-left origin
    int canvas = 0;                // index into canvases()
    Image* image = nullptr;        // the first of each on the object, if any
    Text* text = nullptr;
    Button* button = nullptr;
  };
  struct CanvasInfo {
    Canvas* canvas = nullptr;
    float scale = 0;
  };
  /// Lays out every active root canvas for a screen of `size` pixels, back
  /// to front. The result stays valid until the next call or the end of the
  /// frame.
  const std::vector<Element>& Layout(Vec2 size);
  const std::vector<CanvasInfo>& canvases() const { return canvases_; }
  /// The topmost raycast target at a screen point, or null.
  GameObject* Raycast(Vec2 screen);

  // ---- pointers ----
  /// Routes one pointer event now (the input phase calls this for each
  /// queued event; tests may call it directly).
  void HandlePointer(const PointerEvent& e);
  /// The handler object holding `finger`, or null when it is not down.
  GameObject* PressedBy(int finger) const;

  // ---- drawing ----
  /// Replaces `out` with the quads of every active canvas laid out for a
  /// screen of the given size, back to front: per element its Image (cut
  /// to its fill, tinted by a Button on the same object; a sprite samples
  /// the atlas) then its Text's glyphs. Drawing at another size (a super-sized screenshot) leaves the
  /// pointer routing's screen size alone.
  void BuildDrawList(int screenWidth, int screenHeight, std::vector<UiQuad>& out) override;
  UiAtlas Atlas() const override;
  FontAtlas& font() { return font_; }

  // ---- subsystem ----
  void OnInput(Engine& engine) override;

  // ---- used by UI components ----
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void AddLookPad(LookPad* pad);
  void RemoveLookPad(LookPad* pad);
  /// The last added stays on top until it is removed.
  void AddNavigation(MenuNavigation* navigation);
  void RemoveNavigation(MenuNavigation* navigation);
  /// The navigation that has the highlight and the presses, or null.
  MenuNavigation* TopNavigation() const;

 private:
  struct Finger {
    ObjectRef handler;  // the object receiving this finger (may be empty)
    ObjectRef hit;      // the raycast target pressed
    Ref<Canvas> canvas;
    Vec2 pressPosition;
    Vec2 last;
  };
  void Visit(GameObject& obj, const UiRect& parent, int canvasIndex);
  void Dispatch(GameObject* handler, const PointerEventData& e, PointerEvent::Phase phase, bool click);
  void EndPress(int finger, Vec2 position, bool allowClick);
  void DrawText(const Text& text, const Element& el, std::vector<UiQuad>& out);
  void DrawHighlight(const MenuNavigation& nav, const Element& el, std::vector<UiQuad>& out) const;

  Vec2 screen_;
  SafeAreaInsets safeAreaInsets_;
  std::vector<Ref<Canvas>> canvasRefs_;
  std::vector<Ref<LookPad>> lookPads_;
  std::vector<Ref<MenuNavigation>> navigations_;
  std::vector<CanvasInfo> canvases_;
  std::vector<Element> elements_;
  Vec2 layoutScreen_;
  std::map<int, Finger> fingers_;
  FontAtlas font_;
};

}  // namespace platform
