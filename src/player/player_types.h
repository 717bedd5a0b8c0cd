#pragma once
// Registration of the player folder's component types for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterPlayerTypes(platform::TypeRegistry& registry);

}  // namespace creak
