/*
 * Runs type registration functions against the global registry, once per process. A list of added
 * functions and a done flag sit under one mutex, and both public functions take it. Whichever
 * comes later, adding a function or the first full registration, makes the call, so either order
 * gives the same types.
 */
#include "scenarios/engine/scenario_types.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/platform.h"

namespace creak::testing {
namespace {

struct Registrations {
  std::mutex mutex;
  bool done = false;
  std::vector<void (*)(platform::TypeRegistry&)> added;
};

Registrations& State() {
  static Registrations state;
  return state;
}

}  // namespace

void AlsoRegisterTypes(void (*registrar)(platform::TypeRegistry&)) {
  Registrations& s = State();
  // Held while registrars run, so a registrar must not call back into this file: the mutex is not
  // recursive.
  std::lock_guard<std::mutex> lock(s.mutex);
  if (std::find(s.added.begin(), s.added.end(), registrar) != s.added.end()) return;
  s.added.push_back(registrar);
  if (s.done) registrar(platform::TypeRegistry::Global());
}

void RegisterAllTypes() {
  Registrations& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.done) return;
  s.done = true;
  platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
  for (auto* registrar : s.added) registrar(platform::TypeRegistry::Global());
}

}  // namespace creak::testing
