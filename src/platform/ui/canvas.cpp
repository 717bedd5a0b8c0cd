/*
 * Derives one scale from the reference resolution and the current screen size, and the canvas's
 * size in its own units from that scale. The screen size is asked of the engine's UI system on
 * each call, so nothing here needs refreshing after a resize. Enabling hands the canvas to that
 * system and disabling takes it out again.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace platform {

CREAK_COMPONENT(Canvas) {
  component.Field("referenceResolution", &Canvas::referenceResolution)
      .Unit("canvas units")
      .Note("the screen size the layout was designed for")
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Range(0, 1)
      .Note("0 scales with the screen width, 1 with its height, between: a geometric blend")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Note("higher canvases draw above and take pointers first")
      .Getter("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); })
      .Unit("pixels per canvas unit");
}

namespace {
uint64_t nextCanvasSerial = 1;
constexpr Vec2 kFallbackScreen{1280, 720};
}  // namespace

float Canvas::ScaleFor(Vec2 screen) const {
  // Written as negated comparisons so that a NaN size also ends here instead of reaching the
  // logarithms.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0))
    return 0;
  float m = Clamp01(matchWidthOrHeight);
  // Blending logarithms makes opposite ratios cancel: at twice the reference width, half its
  // height and m = 0.5, the logs are 1 and -1, giving exp2(0) = 1.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::screenSize() const {
  if (UiSystem* ui = UiSystem::Of(engine())) return ui->screenSize();
  return kFallbackScreen;
}

float Canvas::scaleFactor() const { return ScaleFor(screenSize()); }

Vec2 Canvas::size() const {
  float s = scaleFactor();
  return s > 0 ? screenSize() / s : Vec2{};
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  // Zero means not yet numbered, which is why the counter starts at 1.
  if (serial_ == 0) serial_ = nextCanvasSerial++;
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->RemoveCanvas(this);
}

}  // namespace platform
