#pragma once
// Registration of the session folder's component types for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterSessionTypes(platform::TypeRegistry& registry);

}  // namespace creak
