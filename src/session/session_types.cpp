#include "session/session_types.h"

#include "platform/core/type_registry.h"

namespace creak {

void RegisterSessionTypes(platform::TypeRegistry&) {}

}  // namespace creak
