#pragma once
// Observation channel: log lines, sounds, scene switches, ad events and
// anything else that tests and the headless runner want to see. Every report
// is a Value object such as {"sound": "door_open", "at": [x, y, z]}. Each
// engine owns one (Engine::reports()); reports never cross engines.

#include <functional>
#include <vector>

#include "platform/core/value.h"

namespace platform {

class Reports {
 public:
  using Observer = std::function<void(const Value&)>;
  /// Returns an id for Unsubscribe. Observers run on the main thread, in
  /// subscription order, synchronously inside Emit.
  int Subscribe(Observer o);
  void Unsubscribe(int id);
  void Emit(const Value& report);

 private:
  std::vector<std::pair<int, Observer>> observers_;
  int nextId_ = 1;
};

}  // namespace platform
