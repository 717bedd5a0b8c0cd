#pragma once
// Shared by the world tests: a component that counts the calls an event
// list makes on it, registered once for scene files as "CallCounter".

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {

class CallCounter : public platform::Component {
 public:
  int calls = 0;
  std::vector<std::string> args;
  void Hit() { ++calls; }
  void HitWith(std::string arg) {
    ++calls;
    args.push_back(std::move(arg));
  }
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAllTypes();
    platform::TypeRegistry::Global()
        .Add<CallCounter>("CallCounter")
        .State("calls", &CallCounter::calls)
        .Method("Hit", &CallCounter::Hit)
        .Method("HitWith", &CallCounter::HitWith);
  }
};

}  // namespace creak::testing
