/*
 * Switches a help page on and off and keeps its text matched to the input device. Open and Hide
 * change the panel, its navigation and fromPause_ together, and the other ways in and out go
 * through them. fromPause_ records how the page was opened; Update compares it with the session's
 * pause to notice when the page no longer fits.
 */
#include "session/controls_help.h"

#include "persistence/preference_keys.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "session/game_controll.h"

namespace creak {

CREAK_COMPONENT(ControlsHelp) {
  component.Field("gameControll", &ControlsHelp::gameControll)
      .Required()
      .Note("the level's session: its pause and pause panel")
      .Field("panel", &ControlsHelp::panel)
      .Required()
      .Note("the page; starts hidden")
      .Field("helpText", &ControlsHelp::helpText)
      .Required()
      .Note("shows the scheme's text")
      .Field("navigation", &ControlsHelp::navigation)
      .Note("the page's MenuNavigation, on only when opened from the pause panel; optional")
      .Field("firstStartTime", &ControlsHelp::firstStartTime)
      .Unit("s")
      .Min(0)
      .Note("how long the first start shows the page, scaled time")
      .Field("touchHelp", &ControlsHelp::touchHelp)
      .Field("keyboardHelp", &ControlsHelp::keyboardHelp)
      .Field("gamepadHelp", &ControlsHelp::gamepadHelp)
      .Getter("shown", [](const ControlsHelp& h) { return h.shown(); })
      .Method("Show", &ControlsHelp::Show)
      .Note("from the pause panel: the page instead of the panel")
      .Method("Close", &ControlsHelp::Close)
      .Note("back to the pause panel, or off after the first start");
}

bool ControlsHelp::shown() const {
  const platform::GameObject* p = panel.Get();
  return p && p->activeSelf();
}

bool ControlsHelp::Paused() const {
  const GameControll* gc = gameControll.Get();
  return gc && gc->paused;
}

platform::InputDevice ControlsHelp::Scheme() const {
  platform::InputDevice d = engine().input().lastDevice();
  if (d != platform::InputDevice::None) return d;
  return engine().app().isDesktop ? platform::InputDevice::KeyboardMouse : platform::InputDevice::Touch;
}

void ControlsHelp::ShowText() {
  platform::Text* t = helpText.Get();
  if (!t) return;
  switch (Scheme()) {
    case platform::InputDevice::Gamepad:
      t->text = gamepadHelp;
      break;
    case platform::InputDevice::Touch:
      t->text = touchHelp;
      break;
    // KeyboardMouse lands here; Scheme has already replaced None with a real device.
    default:
      t->text = keyboardHelp;
      break;
  }
}

void ControlsHelp::Awake() {
  if (platform::MenuNavigation* nav = navigation.Get()) nav->SetEnabled(false);
}

void ControlsHelp::Start() {
  platform::Preferences& store = engine().prefs();
  if (IsYes(store, prefs::kControlsShown)) return;
  // Stored before the page opens, so a first start that is cut short still counts as shown.
  WriteLoggingFailure(store, prefs::kControlsShown, 1);
  Open(false);
  StartSequence(HideFirstStartLater());
}

platform::Sequence ControlsHelp::HideFirstStartLater() {
  co_await platform::wait(firstStartTime);
  // If the page has been reopened from the pause panel since, fromPause_ is true and this old
  // timer leaves it alone.
  if (!fromPause_) Hide();
}

void ControlsHelp::Open(bool fromPause) {
  fromPause_ = fromPause;
  if (platform::MenuNavigation* nav = navigation.Get()) nav->SetEnabled(fromPause);
  ShowText();
  if (platform::GameObject* p = panel.Get()) p->SetActive(true);
}

void ControlsHelp::Hide() {
  if (platform::GameObject* p = panel.Get()) p->SetActive(false);
  if (platform::MenuNavigation* nav = navigation.Get()) nav->SetEnabled(false);
  fromPause_ = false;
}

void ControlsHelp::Show() {
  GameControll* gc = gameControll.Get();
  // Without this check a call during play would open the page with fromPause_ true and paused
  // false, and the next Update would hide it again.
  if (!gc || !gc->paused) return;
  if (platform::GameObject* pause = gc->pausePanel.Get()) pause->SetActive(false);
  Open(true);
}

void ControlsHelp::Close() {
  // Read before Hide, which resets fromPause_ to false.
  bool backToPause = fromPause_;
  Hide();
  if (!backToPause) return;
  // If the game has resumed meanwhile, the pause panel stays hidden.
  if (GameControll* gc = gameControll.Get(); gc && gc->paused)
    if (platform::GameObject* pause = gc->pausePanel.Get()) pause->SetActive(true);
}

void ControlsHelp::Update() {
  if (!shown()) return;
  // Resumed from the page, or paused over the first start's page: the page
  // goes, leaving the pause panel to the session.
  if (fromPause_ != Paused()) {
    // With fromPause_ true and paused false the game was resumed; with false and true it was
    // paused over the first start's page. Equal values keep the page up.
    Hide();
    return;
  }
  ShowText();
}

}  // namespace creak
