#pragma once
// Readable type names of designer fields, for the component reference
// (docs/components.md, written by `creak --component-reference`).
//
// FieldTypeText<F>::Get(registry) names the form a scene file gives a field
// of type F. Every type a component registers as a field needs one: a type
// with its own FieldCodec defines its FieldTypeText beside that codec.
// Documentation only; nothing reads these names when a scene loads.

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/event_list.h"
#include "platform/core/handle.h"
#include "platform/core/layer_mask.h"
#include "platform/core/value.h"
#include "platform/math/vec.h"

namespace platform {

class Component;
class TypeRegistry;

/// The registered name of component type `cppType` in `registry`; "any
/// component" for Component itself; the class name of a type that is not
/// registered (an interface such as a session that several types may offer).
std::string ComponentTypeText(const TypeRegistry& registry, std::type_index cppType);

template <class F, class Enable = void>
struct FieldTypeText;

#define CREAK_FIXED_FIELD_TYPE_TEXT_(Type, Text)                 \
  template <>                                                    \
  struct FieldTypeText<Type> {                                   \
    static std::string Get(const TypeRegistry&) { return Text; } \
  }

CREAK_FIXED_FIELD_TYPE_TEXT_(bool, "bool");
CREAK_FIXED_FIELD_TYPE_TEXT_(int, "int");
CREAK_FIXED_FIELD_TYPE_TEXT_(float, "float");
CREAK_FIXED_FIELD_TYPE_TEXT_(double, "number");
CREAK_FIXED_FIELD_TYPE_TEXT_(std::string, "text");
CREAK_FIXED_FIELD_TYPE_TEXT_(Vec2, "Vec2");
CREAK_FIXED_FIELD_TYPE_TEXT_(Vec3, "Vec3");
CREAK_FIXED_FIELD_TYPE_TEXT_(Color, "Color");
CREAK_FIXED_FIELD_TYPE_TEXT_(LayerMask, "layer mask");
CREAK_FIXED_FIELD_TYPE_TEXT_(ObjectRef, "object");
CREAK_FIXED_FIELD_TYPE_TEXT_(EventList, "event list");
CREAK_FIXED_FIELD_TYPE_TEXT_(Value, "value");

#undef CREAK_FIXED_FIELD_TYPE_TEXT_

template <class T>
struct FieldTypeText<Ref<T>> {
  static std::string Get(const TypeRegistry& registry) {
    return "reference to " + ComponentTypeText(registry, typeid(T));
  }
};

template <class T>
struct FieldTypeText<std::vector<T>> {
  static std::string Get(const TypeRegistry& registry) {
    return "list of " + FieldTypeText<T>::Get(registry);
  }
};

/// An enum read through the generic enum codec: its integer.
template <class E>
struct FieldTypeText<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Get(const TypeRegistry&) { return "int (enum)"; }
};

}  // namespace platform
