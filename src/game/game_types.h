#pragma once
// Registers every game component type (all game folders) for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterGameTypes(platform::TypeRegistry& registry);

}  // namespace creak
