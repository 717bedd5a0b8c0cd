#pragma once
// ControlsHelp: the page that tells how to play with the controls in use
// (touch, keyboard and mouse, or gamepad: the last device the input saw;
// before any, keyboard and mouse on a desktop and touch elsewhere).
//
// First start: when the "ControlsShown" setting is not 1, the level start
// stores 1 and shows the page over the play for firstStartTime seconds of
// scaled time, or until its close button, or until the game pauses. It
// takes no presses then (its navigation stays off) and covers none of the
// on-screen controls, so the game runs on beneath it.
// From the pause panel: Show() (its "CONTROLS" button) swaps the pause
// panel for the page, whose navigation then has the presses; Close() (its
// button, or Cancel) swaps back. Resuming from the page (the "Pause"
// button) closes it.
// The text follows the device while the page is up.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/menu_navigation.h"
#include "platform/ui/text.h"

namespace creak {

class GameControll;

class ControlsHelp : public platform::Component {
 public:
  platform::Ref<GameControll> gameControll;
  platform::ObjectRef panel;
  platform::Ref<platform::Text> helpText;
  platform::Ref<platform::MenuNavigation> navigation;
  float firstStartTime = 12;
  std::string touchHelp =
      "Stick: walk      Drag on the right: look\n"
      "Hand: take, open, hide      Figure: crouch\n"
      "Arrow down: drop      Arrow out: leave a hiding place\n"
      "II: pause";
  std::string keyboardHelp =
      "W A S D: walk      Mouse: look\n"
      "E: take, open, hide      C: crouch\n"
      "G: drop      Space: leave a hiding place\n"
      "Escape: pause";
  std::string gamepadHelp =
      "Left stick: walk      Right stick: look\n"
      "A: take, open, hide      B: crouch\n"
      "X: drop      Y: leave a hiding place\n"
      "Start: pause";

  /// From the pause panel: the page instead of the panel.
  void Show();
  /// Back to the pause panel (from there), or off (the first start).
  void Close();

  bool shown() const;
  /// The scheme the page describes now.
  platform::InputDevice Scheme() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  platform::Sequence HideFirstStartLater();
  void Open(bool fromPause);
  void Hide();
  void ShowText();
  bool Paused() const;
  bool fromPause_ = false;
};

}  // namespace creak
