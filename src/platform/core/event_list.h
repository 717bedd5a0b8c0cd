#pragma once
// A designer-bound list of callbacks: each entry names a target object, a
// component type on it, a registered method and an optional argument.
// Scene files write it as [{"object", "component", "method", "arg"?}].

#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/value.h"

namespace platform {

struct EventBinding {
  ObjectRef target;
  std::string component;
  std::string method;
  std::optional<Value> arg;
};

class EventList {
 public:
  std::vector<EventBinding> bindings;
  /// Calls every binding in order. Entries whose target is gone are
  /// skipped; a failing call is logged and the rest still run.
  void Invoke() const;
  bool empty() const { return bindings.empty(); }
};

}  // namespace platform
