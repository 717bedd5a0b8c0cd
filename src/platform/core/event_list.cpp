/*
 * Resolves each binding anew on every call, from the target's handle to a component by type name
 * to a method by name, so no component pointer is kept between calls.
 */
#include "platform/core/event_list.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace platform {

void EventList::Invoke() const {
  // Copy: a callback may change the list's owner.
  auto copy = bindings;
  for (const auto& b : copy) {
    GameObject* obj = b.target.Get();
    if (!obj) continue;
    Component* c = obj->GetComponentByTypeName(b.component);
    if (!c) {
      Log(obj->engine(), "Event target \"" + obj->name() + "\" has no " + b.component);
      continue;
    }
    std::vector<Value> args;
    // Without an arg the method is called with an empty argument list.
    if (b.arg) args.push_back(*b.arg);
    Status s = InvokeMethod(*c, b.method, args);
    if (!s.ok()) Log(obj->engine(), "Event call failed: " + s.message());
  }
}

}  // namespace platform
