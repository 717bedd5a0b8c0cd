#pragma once
// Registers every game component type (all game folders) for scene files.
// The definition is written by the build from src/layers.txt
// (cmake/layers.cmake): each game folder's registration, from the bottom up.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterGameTypes(platform::TypeRegistry& registry);

}  // namespace creak
