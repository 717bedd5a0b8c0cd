#pragma once
// The one declaration of a component type: its registered name, its
// designer fields and run-time state with their documentation, and the
// methods reached by name. It sits in the component's own .cpp, at the start
// of a line, in the namespace of its class:
//
//   CREAK_COMPONENT(Door) {
//     component.Field("animationDoor", &Door::animationDoor).Required()
//         .Field("keyID", &Door::keyID).Note("item id of the key that unlocks it")
//         .State("state", &Door::state)
//         .Method("InteractDoor", &Door::InteractDoor);
//   }
//
// The body configures `component`, a platform::TypeBuilder<Door> (see
// type_registry.h for Field, State, Getter, Property, Enum, Required,
// Method and the documentation-only Unit, Range, Min, Max and Note).
//
//   CREAK_COMPONENT(Type)               registered as "Type"
//   CREAK_COMPONENT(Type, Base)         first takes the fields and methods
//                                       of Base's registration
//   CREAK_COMPONENT_NAMED(Type, "Name") registered under another name
//   CREAK_ABSTRACT_COMPONENT(Type)      a base scenes cannot instantiate
//
// The build (cmake/components.cmake) reads each folder's .cpp files for
// these lines and writes the folder's registration function
// (RegisterWorldTypes, RegisterPhysicsTypes, ...), which calls every
// declaration of the folder, bases before the types that inherit them. A
// new component needs its class and this declaration, nothing else.
// Registering a type again (into the same or another registry) gives the
// same fields, in the same order.

#include "platform/core/type_registry.h"

#define CREAK_COMPONENT_DECLARATION_(Type, Name, AddCall, InheritCall)                                  \
  static void CreakDescribeComponent_##Type([[maybe_unused]] ::platform::TypeBuilder<Type>& component); \
  void CreakRegisterComponent_##Type(::platform::TypeRegistry& registry, const char* source) {          \
    ::platform::TypeBuilder<Type> component = registry.AddCall<Type>(Name);                             \
    component.DeclaredIn(source) InheritCall;                                                           \
    CreakDescribeComponent_##Type(component);                                                           \
  }                                                                                                     \
  static void CreakDescribeComponent_##Type([[maybe_unused]] ::platform::TypeBuilder<Type>& component)

#define CREAK_COMPONENT_PLAIN_(Type) CREAK_COMPONENT_DECLARATION_(Type, #Type, Add, )
#define CREAK_COMPONENT_DERIVED_(Type, Base) CREAK_COMPONENT_DECLARATION_(Type, #Type, Add, .Inherit<Base>())
#define CREAK_COMPONENT_PICK_(a, b, chosen, ...) chosen

#define CREAK_COMPONENT(...) \
  CREAK_COMPONENT_PICK_(__VA_ARGS__, CREAK_COMPONENT_DERIVED_, CREAK_COMPONENT_PLAIN_, )(__VA_ARGS__)
#define CREAK_COMPONENT_NAMED(Type, Name) CREAK_COMPONENT_DECLARATION_(Type, Name, Add, )
#define CREAK_ABSTRACT_COMPONENT(Type) CREAK_COMPONENT_DECLARATION_(Type, #Type, AddAbstract, )
