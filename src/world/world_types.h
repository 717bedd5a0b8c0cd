#pragma once
// Registration of the world folder's component types for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterWorldTypes(platform::TypeRegistry& registry);

}  // namespace creak
