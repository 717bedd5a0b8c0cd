/*
 * Turns a component's C++ type into a readable name, preferring the registered one and falling
 * back to the demangled class name without its namespaces.
 */
#include "platform/core/field_type_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace platform {

namespace {

// "creak::PlayerSession" -> "PlayerSession": the class name of a C++ type.
std::string ClassName(std::type_index cppType) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as deleter. If it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(cppType.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : cppType.name();
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::string ComponentTypeText(const TypeRegistry& registry, std::type_index cppType) {
  if (cppType == std::type_index(typeid(Component))) return "any component";
  const TypeInfo* type = registry.Find(cppType);
  return type ? type->name : ClassName(cppType);
}

}  // namespace platform
