#pragma once
// Registration of the menu folder's component types for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterMenuTypes(platform::TypeRegistry& registry);

}  // namespace creak
