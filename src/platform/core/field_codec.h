/*
 * Maps each supported field type to a pair of static functions picked at compile time by template
 * specialization: Read checks a Value and fills an output, Write builds a Value from the field.
 * List and enum codecs delegate to the codec of their element or of int, so a failure deep inside
 * comes back through each level as a Status. Reference codecs resolve an object through the
 * LoadContext and store a weak handle, not a pointer. ArgCodec reuses these readers for method
 * arguments without a context. The readers defined inline assign their output only on success, so
 * a refused Value leaves the field as it was.
 */
#pragma once
// Conversion of designer fields and method arguments to and from Values.
// Read returns a status whose message says what was expected; the scene
// loader adds the file, object, component and field.

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/event_list.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/layer_mask.h"
#include "platform/core/message_text.h"
#include "platform/core/number_check.h"
#include "platform/core/status.h"
#include "platform/core/value.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

class Component;

/// Resolves object ids of the scene being loaded (or of the running scene).
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual GameObject* FindObject(std::string_view id) const = 0;
};

namespace codec {
Status Expected(const char* what, const Value& got);
Status ReadFloats(const Value& v, float* out, size_t minCount, size_t maxCount, const char* what);
/// Resolves {"object": ID[, "component": TYPE]}; sets *obj and, when a
/// component key is present, *typeName.
Status ReadObjectRef(const Value& v, const LoadContext* ctx, GameObject** obj, std::string* typeName);
Value WriteObjectId(const GameObject* obj);
Value WriteComponentOwnerId(const Component* c);
Component* FindComponentByName(const GameObject& obj, const std::string& typeName);
}  // namespace codec

// Declared but not defined, so a field type without a specialization fails to compile instead of
// being misread. The second parameter exists for partial specializations that select types by a
// condition, as the enum codec does.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static Status Read(const Value& v, bool& out, const LoadContext*) {
    if (!v.IsBool()) return codec::Expected("a boolean", v);
    out = v.AsBool();
    return Status::Ok();
  }
  static Value Write(bool b) { return Value(b); }
};

template <>
struct FieldCodec<int> {
  // Accepts a number without a fraction as well as an integer: 3.0 reads as 3, while 3.5 is
  // refused.
  static Status Read(const Value& v, int& out, const LoadContext*) { return ReadInt32(v, out); }
  static Value Write(int i) { return Value(i); }
};

template <>
struct FieldCodec<float> {
  // A magnitude that would round to infinity, such as 1e39, is an error rather than an infinite
  // field.
  static Status Read(const Value& v, float& out, const LoadContext*) { return ReadFiniteFloat(v, out); }
  static Value Write(float f) { return Value(f); }
};

template <>
struct FieldCodec<std::string> {
  static Status Read(const Value& v, std::string& out, const LoadContext*) {
    // Null means empty text here, whereas the bool and number codecs refuse it.
    if (v.IsNull()) {
      out.clear();
      return Status::Ok();
    }
    if (!v.IsString()) return codec::Expected("a text", v);
    out = v.AsString();
    return Status::Ok();
  }
  static Value Write(const std::string& s) { return Value(s); }
};

template <>
struct FieldCodec<Vec2> {
  static Status Read(const Value& v, Vec2& out, const LoadContext*) {
    // The numbers go into a local array first, so a bad second number cannot leave the vector half
    // changed.
    float f[2];
    Status s = codec::ReadFloats(v, f, 2, 2, "an array of 2 numbers");
    if (s.ok()) out = {f[0], f[1]};
    return s;
  }
  static Value Write(Vec2 v) { return Value(v); }
};

template <>
struct FieldCodec<Vec3> {
  static Status Read(const Value& v, Vec3& out, const LoadContext*) {
    float f[3];
    Status s = codec::ReadFloats(v, f, 3, 3, "an array of 3 numbers");
    if (s.ok()) out = {f[0], f[1], f[2]};
    return s;
  }
  static Value Write(Vec3 v) { return Value(v); }
};

template <>
struct FieldCodec<Color> {
  static Status Read(const Value& v, Color& out, const LoadContext*) {
    // Preset to 1 because the fourth number is optional: [0.2, 0.4, 0.6] keeps 1 as its last
    // component.
    float f[4] = {1, 1, 1, 1};
    Status s = codec::ReadFloats(v, f, 3, 4, "an array of 3 or 4 numbers");
    if (s.ok()) out = {f[0], f[1], f[2], f[3]};
    return s;
  }
  static Value Write(Color c) { return Value(c); }
};

template <>
struct FieldCodec<LayerMask> {
  static Status Read(const Value& v, LayerMask& out, const LoadContext*);
  // Widened to 64 bits so that bit 31 does not become a sign: a full mask is written as
  // 4294967295, not -1.
  static Value Write(LayerMask m) { return Value(static_cast<int64_t>(m.bits)); }
};

template <>
struct FieldCodec<ObjectRef> {
  static Status Read(const Value& v, ObjectRef& out, const LoadContext* ctx) {
    // Null is a valid way to write "no object" and clears a reference set earlier.
    if (v.IsNull()) {
      out.Reset();
      return Status::Ok();
    }
    GameObject* obj = nullptr;
    Status s = codec::ReadObjectRef(v, ctx, &obj, nullptr);
    if (s.ok()) out = ObjectRef(obj);
    return s;
  }
  static Value Write(const ObjectRef& r) { return codec::WriteObjectId(r.Get()); }
};

// T may be a concrete component or a base class, because both lookups in Read test with
// dynamic_cast.
template <class T>
struct FieldCodec<Ref<T>> {
  static Status Read(const Value& v, Ref<T>& out, const LoadContext* ctx) {
    if (v.IsNull()) {
      out.Reset();
      return Status::Ok();
    }
    GameObject* obj = nullptr;
    std::string typeName;
    Status s = codec::ReadObjectRef(v, ctx, &obj, &typeName);
    if (!s.ok()) return s;
    T* found = nullptr;
    if (!typeName.empty()) {
      // The cast also gives null when the named component exists but is not a T, so both cases end
      // in the same error.
      found = dynamic_cast<T*>(codec::FindComponentByName(*obj, typeName));
      if (!found)
        return Status::Error("object " + QuoteForMessage(obj->sceneId()) + " has no fitting component " +
                             QuoteForMessage(typeName));
    } else {
      // Without a component name the first match in attach order is taken. An object carrying
      // several fitting components needs the name to select a later one of another type.
      found = obj->GetComponent<T>();
      if (!found)
        return Status::Error("object " + QuoteForMessage(obj->sceneId()) +
                             " has no component of the needed type");
    }
    out = Ref<T>(found);
    return Status::Ok();
  }
  static Value Write(const Ref<T>& r) {
    // Get yields null once the component is destroyed, so a stale reference writes a default Value
    // instead of following a dangling pointer.
    const T* c = r.Get();
    return c ? codec::WriteComponentOwnerId(static_cast<const Component*>(c)) : Value();
  }
};

template <>
struct FieldCodec<EventList> {
  static Status Read(const Value& v, EventList& out, const LoadContext* ctx);
  static Value Write(const EventList& e);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Status Read(const Value& v, std::vector<T>& out, const LoadContext* ctx) {
    if (!v.IsArray()) return codec::Expected("an array", v);
    // Elements collect in a temporary, so an error at any index leaves the previous list whole.
    std::vector<T> tmp;
    tmp.reserve(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
      // Value-initialized afresh for each element, so nothing carries over from the one before.
      T item{};
      Status s = FieldCodec<T>::Read(v.AsArray()[i], item, ctx);
      // Prefixes stack up for nested lists: a bad entry at [1][2] reports "element 1: element 2: "
      // followed by the inner message.
      if (!s.ok()) return Status::Error("element " + std::to_string(i) + ": " + s.message());
      tmp.push_back(std::move(item));
    }
    out = std::move(tmp);
    return Status::Ok();
  }
  static Value Write(const std::vector<T>& items) {
    Value a = Value::MakeArray();
    for (const auto& i : items) a.Push(FieldCodec<T>::Write(i));
    return a;
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Status Read(const Value& v, E& out, const LoadContext* ctx) {
    // Goes through the int codec and so shares its rules: 2.0 gives the enumerator with value 2,
    // text or 2.5 is refused.
    int i = 0;
    Status s = FieldCodec<int>::Read(v, i, ctx);
    if (s.ok()) out = static_cast<E>(i);
    return s;
  }
  static Value Write(E e) { return Value(static_cast<int>(e)); }
};

/// Method arguments: int, float, bool, text, Vec3. Text accepts any scalar
/// (a runner word such as 12 stays "12"); `none` reads as empty text.
template <class T>
struct ArgCodec {
  static const char* Name() { return "value"; }
  // The context is null because arguments are read without a scene to resolve object ids in.
  static Status Read(const Value& v, T& out) { return FieldCodec<T>::Read(v, out, nullptr); }
};
template <>
struct ArgCodec<int> {
  static const char* Name() { return "int"; }
  static Status Read(const Value& v, int& out) { return FieldCodec<int>::Read(v, out, nullptr); }
};
template <>
struct ArgCodec<float> {
  static const char* Name() { return "float"; }
  static Status Read(const Value& v, float& out) { return FieldCodec<float>::Read(v, out, nullptr); }
};
template <>
struct ArgCodec<bool> {
  static const char* Name() { return "bool"; }
  // Has its own definition instead of forwarding to FieldCodec<bool>, which takes nothing but
  // boolean Values.
  static Status Read(const Value& v, bool& out);
};
template <>
struct ArgCodec<std::string> {
  static const char* Name() { return "string"; }
  // Forwarding to FieldCodec<std::string> would not do, since that codec refuses numbers.
  static Status Read(const Value& v, std::string& out);
};
template <>
struct ArgCodec<Vec3> {
  static const char* Name() { return "Vec3"; }
  static Status Read(const Value& v, Vec3& out) { return FieldCodec<Vec3>::Read(v, out, nullptr); }
};

}  // namespace platform
