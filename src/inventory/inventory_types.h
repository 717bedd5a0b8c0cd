#pragma once
// Registration of the inventory folder's component types for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterInventoryTypes(platform::TypeRegistry& registry);

}  // namespace creak
