#pragma once
// The bot's hands: what it does in one frame, as a person's controls would
// do it. Axes ("Vertical", "Horizontal", "Mouse X", "Mouse Y") keep their
// value until changed, and only changes are sent; presses are one-frame
// button presses ("Interact", "Crouch", "Drop", "Unhide", "Pause",
// "Cancel"); clicks press a UI button by its object id.

#include <map>
#include <string>
#include <vector>

#include "platform/input/virtual_input.h"

namespace creak::bot {

class BotInput {
 public:
  /// Sets an axis for this frame and on (sent only when it changed).
  void Axis(const std::string& name, float value);
  /// Every axis back to 0.
  void LetGo();
  void Press(const std::string& button);
  void Click(const std::string& objectId);

  /// The input events of this frame, in the order made; clears them.
  std::vector<platform::InputEvent> TakeEvents();
  /// The clicks of this frame; clears them.
  std::vector<std::string> TakeClicks();

 private:
  std::map<std::string, float> sent_;
  std::vector<platform::InputEvent> events_;
  std::vector<std::string> clicks_;
};

}  // namespace creak::bot
