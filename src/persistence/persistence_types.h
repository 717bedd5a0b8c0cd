#pragma once
// Registration of the persistence folder's component types for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterPersistenceTypes(platform::TypeRegistry& registry);

}  // namespace creak
