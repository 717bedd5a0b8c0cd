/*
 * Gathers a frame's axis changes and presses in one list and its clicks in another, until the Take
 * calls move them out. The last value sent for each axis outlives that, so setting it again on a
 * later frame adds no event.
 */
#include "bot/bot_input.h"

#include <utility>

namespace creak::bot {

void BotInput::Axis(const std::string& name, float value) {
  auto it = sent_.find(name);
  // An axis never sent counts as 0, so a first value of 0 queues nothing.
  const float before = it == sent_.end() ? 0.0f : it->second;
  if (before == value) return;
  sent_[name] = value;
  platform::InputEvent e;
  e.kind = platform::InputEvent::Kind::Axis;
  e.name = name;
  e.value = value;
  events_.push_back(std::move(e));
}

void BotInput::LetGo() {
  for (auto& [name, value] : sent_) {
    if (value == 0) continue;
    value = 0;
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::Axis;
    e.name = name;
    events_.push_back(std::move(e));
  }
}

void BotInput::Press(const std::string& button) {
  platform::InputEvent e;
  e.kind = platform::InputEvent::Kind::Press;
  e.name = button;
  events_.push_back(std::move(e));
}

void BotInput::Click(const std::string& objectId) { clicks_.push_back(objectId); }

std::vector<platform::InputEvent> BotInput::TakeEvents() { return std::exchange(events_, {}); }
std::vector<std::string> BotInput::TakeClicks() { return std::exchange(clicks_, {}); }

}  // namespace creak::bot
