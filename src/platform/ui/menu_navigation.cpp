/*
 * Turns a frame's menu presses into a cancel event, a click, a toggle flip, a slider step or a
 * move of the highlight. HandleInput acts on the first that applies: cancel, then submit, then a
 * direction, which goes to StepSlider and reaches Move only when it is not along a slider. The
 * shared state is selected: Current checks or replaces it, and Move then starts from it. The list
 * of controls is gathered anew for each use, so it follows objects that appear, vanish or become
 * disabled.
 */
#include "platform/ui/menu_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace platform {

CREAK_COMPONENT(MenuNavigation) {
  component.Field("firstSelected", &MenuNavigation::firstSelected)
      .Note("the control highlighted first; optional")
      .Field("onCancel", &MenuNavigation::onCancel)
      .Note("run on Cancel")
      .Field("sliderStep", &MenuNavigation::sliderStep)
      .Range(0, 1)
      .Note("fraction of a slider's range per press")
      .Field("highlightColor", &MenuNavigation::highlightColor)
      .Range(0, 1)
      .Field("highlightWidth", &MenuNavigation::highlightWidth)
      .Unit("canvas units")
      .Note("width of the highlight frame")
      .State("selected", &MenuNavigation::selected)
      .Note("the highlighted control's object");
}

namespace {

// One enabled, interactable control is enough, so an object with a disabled Button and a working
// Slider still counts.
bool Usable(const GameObject& obj) {
  if (!obj.activeInHierarchy()) return false;
  if (const Button* b = obj.GetComponent<Button>(); b && b->enabled() && b->interactable) return true;
  if (const Slider* s = obj.GetComponent<Slider>(); s && s->enabled() && s->interactable) return true;
  if (const Toggle* t = obj.GetComponent<Toggle>(); t && t->enabled() && t->interactable) return true;
  return false;
}

void Collect(const GameObject& obj, std::vector<GameObject*>& out) {
  // Ends the walk for the whole branch, as nothing below an inactive object is active.
  if (!obj.activeInHierarchy()) return;
  // An object is added before its children, which gives the hierarchy order that Current relies on
  // for its fallback.
  if (Usable(obj)) out.push_back(const_cast<GameObject*>(&obj));
  for (Transform* child : obj.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

void MenuNavigation::OnEnable() {
  // Forgets the earlier highlight, so a panel opened again starts from firstSelected.
  selected.Reset();
  if (UiSystem* ui = UiSystem::Of(engine())) ui->AddNavigation(this);
}

void MenuNavigation::OnDisable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->RemoveNavigation(this);
}

std::vector<GameObject*> MenuNavigation::Controls() const {
  std::vector<GameObject*> out;
  Collect(gameObject(), out);
  return out;
}

GameObject* MenuNavigation::Current() {
  GameObject* cur = selected.Get();
  // The ancestry check drops a control that has since been moved out of this menu.
  if (cur && Usable(*cur) && cur->transform().IsChildOf(transform())) return cur;
  GameObject* first = firstSelected.Get();
  if (!(first && Usable(*first) && first->transform().IsChildOf(transform()))) {
    std::vector<GameObject*> controls = Controls();
    first = controls.empty() ? nullptr : controls.front();
  }
  // Stores null when nothing is usable, so the next call searches again.
  selected = ObjectRef(first);
  return first;
}

void MenuNavigation::HandleInput(VirtualInput& input,
                                 const std::function<const UiRect*(const GameObject*)>& rectOf) {
  const bool up = input.GetButtonDown("NavUp"), down = input.GetButtonDown("NavDown");
  const bool left = input.GetButtonDown("NavLeft"), right = input.GetButtonDown("NavRight");
  const bool submit = input.GetButtonDown("Submit"), cancel = input.GetButtonDown("Cancel");
  if (!(up || down || left || right || submit || cancel)) return;
  // The presses are already held in the locals above, so this does not affect the handling below.
  // It comes before the early returns, so a press is used up even when the menu has no usable
  // control.
  input.ConsumeDowns();
  // Handled before a control is looked for, so cancelling works in an empty menu too.
  if (cancel) {
    onCancel.Invoke();
    return;
  }
  GameObject* cur = Current();
  if (!cur) return;
  // Submit on a slider does nothing, and it still ends the handling, so a direction pressed in the
  // same frame is ignored.
  if (submit) {
    if (Button* b = cur->GetComponent<Button>())
      b->Click();
    else if (Toggle* t = cur->GetComponent<Toggle>())
      t->Flip();
    return;
  }
  // Screen directions: +y is down.
  Vec2 direction{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (down ? 1.0f : 0.0f) - (up ? 1.0f : 0.0f)};
  if (direction.x == 0 && direction.y == 0) return;
  if (StepSlider(cur, direction)) return;
  Move(direction, Controls(), rectOf);
}

bool MenuNavigation::StepSlider(GameObject* control, Vec2 direction) {
  Slider* s = control->GetComponent<Slider>();
  if (!s) return false;
  // For BottomToTop, pressing up gives direction.y = -1 and so along = +1. A press across the
  // slider leaves 0 and returns false, which lets the highlight move off it.
  float along = 0;  // +1 towards maxValue
  switch (s->direction) {
    case SliderDirection::LeftToRight:
      along = direction.x;
      break;
    case SliderDirection::RightToLeft:
      along = -direction.x;
      break;
    case SliderDirection::BottomToTop:
      along = -direction.y;
      break;
    case SliderDirection::TopToBottom:
      along = direction.y;
      break;
  }
  if (along == 0) return false;
  float step = std::abs(s->maxValue - s->minValue) * sliderStep;
  // A whole-number slider needs a step of at least 1: a range of 4 at 0.05 gives 0.2, which would
  // round to 0 and never move.
  if (s->wholeNumbers) step = std::max(1.0f, std::round(step));
  s->SetValue(s->value() + (along > 0 ? step : -step));
  // True even if the value did not change, so pressing on at a slider's end does not move the
  // highlight away.
  return true;
}

void MenuNavigation::Move(Vec2 direction, const std::vector<GameObject*>& controls,
                          const std::function<const UiRect*(const GameObject*)>& rectOf) {
  GameObject* cur = selected.Get();
  const UiRect* from = cur ? rectOf(cur) : nullptr;
  // Without a laid-out rect there is no point to measure from, so the highlight stays.
  if (!from) return;
  const Vec2 origin = from->center();
  float dirLen = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // Unit length keeps the distances below in pixels for diagonals too.
  Vec2 d{direction.x / dirLen, direction.y / dirLen};
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* c : controls) {
    if (c == cur) continue;
    const UiRect* r = rectOf(c);
    if (!r) continue;
    Vec2 v = r->center() - origin;
    float along = v.x * d.x + v.y * d.y;
    // Skips controls behind the current one or level with it, with a pixel of slack for centres
    // that nearly line up.
    if (along <= 1) continue;  // not in that direction
    float across = std::abs(v.x * d.y - v.y * d.x);
    // Straight ahead wins over nearer but far to the side.
    float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  // With no candidate the highlight stays where it is; it does not wrap round.
  if (best) selected = ObjectRef(best);
}

}  // namespace platform
