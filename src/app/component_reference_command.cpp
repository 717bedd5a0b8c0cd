/*
 * Fills the global type registry with the platform's and the game's types, then prints the
 * Markdown made from it; both registrations must come first.
 */
#include "app/component_reference_command.h"

#include "game/game_types.h"
#include "platform/core/component_reference.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"

namespace creak {

int WriteComponentReference(std::ostream& out) {
  platform::TypeRegistry& registry = platform::TypeRegistry::Global();
  platform::RegisterPlatformTypes(registry);
  RegisterGameTypes(registry);
  out << platform::ComponentReferenceMarkdown(registry);
  out.flush();
  return 0;
}

}  // namespace creak
