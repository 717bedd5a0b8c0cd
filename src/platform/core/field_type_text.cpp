#include "platform/core/field_type_text.h"

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace platform {

std::string ComponentTypeText(const TypeRegistry& registry, std::type_index cppType) {
  if (cppType == std::type_index(typeid(Component))) return "any component";
  const TypeInfo* type = registry.Find(cppType);
  return type ? type->name : "component";
}

}  // namespace platform
