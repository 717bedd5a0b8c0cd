#pragma once
// Component types by name, their designer fields and their bindable methods.
//
// Each component type is declared once, beside its class, with
// CREAK_COMPONENT (platform/core/component_declaration.h):
//   CREAK_COMPONENT(Door) {
//     component.Field("animationDoor", &Door::animationDoor).Required()
//         .Field("keyID", &Door::keyID).Note("item id of the key")
//         .State("state", &Door::state)
//         .Method("InteractDoor", &Door::InteractDoor);
//   }
// and the build gathers a folder's declarations into its registration
// function (RegisterWorldTypes, RegisterPhysicsTypes, ...).
// Scene files set fields by these names; dumps show every field and state;
// event lists, buttons, clip events, delayed calls and the runner's `call`
// reach the methods by name.
//
// Unit, Range, Min, Max and Note only document a field (and Note a method)
// for the component reference, docs/components.md: nothing checks or clamps
// a value by them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_type_text.h"
#include "platform/core/message_text.h"
#include "platform/core/number_check.h"
#include "platform/core/status.h"
#include "platform/core/value.h"

namespace platform {

class TypeRegistry;

/// What the component reference says about a field beyond its name, kind
/// and type. Documentation only: nothing enforces it.
struct FieldDoc {
  std::string unit;           // "m", "s", "degrees", "m/s", ...
  std::optional<double> min;  // the least value content should give
  std::optional<double> max;  // the greatest
  std::string note;
};

struct FieldInfo {
  std::string name;
  bool required = false;  // a reference that a scene must set
  bool readOnly = false;  // run-time state: dumped, not settable from scenes
  bool computed = false;  // read through code (a Getter), not kept in a member
  std::function<Status(Component&, const Value&, const LoadContext*)> set;
  std::function<Value(const Component&)> get;
  /// The field's type as the component reference names it.
  std::function<std::string(const TypeRegistry&)> typeText;
  FieldDoc doc;
};

struct MethodInfo {
  std::string name;
  std::vector<std::string> params;  // parameter type names, for messages
  std::function<Status(Component&, const std::vector<Value>&)> invoke;
  std::string note;  // for the component reference only
  int arity() const { return static_cast<int>(params.size()); }
};

/// Which of the frame callbacks (Start, Update, LateUpdate) a component type
/// overrides, found from its class at registration; the frame loop visits
/// only the components whose type has the callback. A callback the class
/// hides from the registry (private, overloaded) counts as overridden, and
/// so does every callback of an unregistered type.
struct FrameCallbacks {
  bool start = true;
  bool update = true;
  bool lateUpdate = true;

  template <class T>
  static FrameCallbacks Of() {
    using Plain = void (Component::*)();
    FrameCallbacks f;
    if constexpr (requires { &T::Start; }) f.start = !std::is_same_v<decltype(&T::Start), Plain>;
    if constexpr (requires { &T::Update; }) f.update = !std::is_same_v<decltype(&T::Update), Plain>;
    if constexpr (requires { &T::LateUpdate; })
      f.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Plain>;
    return f;
  }
};

struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<std::string> bases;  // registered base type names
  std::string source;              // the file that declares it, from the source root ("src/world/door.cpp")
  FrameCallbacks callbacks;        // of the C++ type itself

  const FieldInfo* FindField(std::string_view n) const;
  /// arity -1 takes the first method of that name.
  const MethodInfo* FindMethod(std::string_view n, int arity = -1) const;
  bool IsA(std::string_view typeName) const;
  /// Every field and state, in registration order.
  Value Dump(const Component& c) const;
};

/// Calls method `name` on `c` with `args`; a clear status when the method
/// is unknown or the arguments do not convert.
Status InvokeMethod(Component& c, std::string_view name, const std::vector<Value>& args);

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeInfo& info, const TypeRegistry& registry) : info_(info), registry_(registry) {}

  /// A designer field (settable from scenes, dumped).
  template <class C, class F>
  TypeBuilder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.set = [member](Component& c, const Value& v, const LoadContext* ctx) {
      return FieldCodec<F>::Read(v, static_cast<T&>(c).*member, ctx);
    };
    f.get = [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); };
    f.typeText = &FieldTypeText<F>::Get;
    return AddField(std::move(f));
  }
  /// Run-time state: dumped, refused in scene files.
  template <class C, class F>
  TypeBuilder& State(std::string name, F C::*member) {
    Field(std::move(name), member);
    info_.fields.back().readOnly = true;
    return *this;
  }
  /// A computed read-only value; `fn(const T&)` returns something a Value
  /// can be built from.
  template <class G>
  TypeBuilder& Getter(std::string name, G fn) {
    FieldInfo f;
    f.name = std::move(name);
    f.readOnly = true;
    f.computed = true;
    f.get = [fn](const Component& c) { return Value(fn(static_cast<const T&>(c))); };
    f.typeText = &FieldTypeText<std::decay_t<std::invoke_result_t<G, const T&>>>::Get;
    return AddField(std::move(f));
  }
  /// A field read and written through accessors: get(const T&) -> F and
  /// set(T&, F).
  template <class F, class G, class S>
  TypeBuilder& Property(std::string name, G get, S set) {
    FieldInfo f;
    f.name = std::move(name);
    f.set = [set](Component& c, const Value& v, const LoadContext* ctx) {
      F tmp{};
      Status s = FieldCodec<F>::Read(v, tmp, ctx);
      if (s.ok()) set(static_cast<T&>(c), tmp);
      return s;
    };
    f.get = [get](const Component& c) { return FieldCodec<F>::Write(get(static_cast<const T&>(c))); };
    f.typeText = &FieldTypeText<F>::Get;
    return AddField(std::move(f));
  }
  /// An enum field read from an integer or one of `names`; dumped as its integer.
  template <class C, class E>
  TypeBuilder& Enum(std::string name, E C::*member, std::vector<std::pair<std::string, int>> names) {
    static_assert(std::is_enum_v<E>);
    FieldInfo f;
    f.name = std::move(name);
    f.set = [member, names](Component& c, const Value& v, const LoadContext*) {
      int out = 0;
      if (v.IsInt()) {
        if (Status s = ReadInt32(v, out); !s.ok()) return s;
      } else if (v.IsString()) {
        bool found = false;
        for (auto& [n, i] : names)
          if (n == v.AsString()) {
            out = i;
            found = true;
          }
        if (!found) return Status::Error("unknown name " + QuoteForMessage(v.AsString()));
      } else {
        return Status::Error(std::string("expected an integer or a name, got ") + TypeName(v.type()));
      }
      static_cast<T&>(c).*member = static_cast<E>(out);
      return Status::Ok();
    };
    f.get = [member](const Component& c) {
      return Value(static_cast<int>(static_cast<const T&>(c).*member));
    };
    f.typeText = [names](const TypeRegistry&) {
      std::string text = "one of";
      for (size_t i = 0; i < names.size(); ++i)
        text += (i ? ", \"" : " \"") + names[i].first + "\" (" + std::to_string(names[i].second) + ")";
      return text;
    };
    return AddField(std::move(f));
  }
  /// Marks the field added last as a required reference.
  TypeBuilder& Required() {
    info_.fields.back().required = true;
    return *this;
  }
  /// Documents the unit of the field added last ("m", "s", "degrees").
  TypeBuilder& Unit(std::string unit) {
    if (!info_.fields.empty()) info_.fields.back().doc.unit = std::move(unit);
    return *this;
  }
  /// Documents the least and greatest values content should give the field
  /// added last. Not enforced: a scene value outside is read as it is.
  TypeBuilder& Range(double min, double max) {
    Min(min);
    return Max(max);
  }
  /// Documents the least value content should give the field added last.
  TypeBuilder& Min(double min) {
    if (!info_.fields.empty()) info_.fields.back().doc.min = min;
    return *this;
  }
  /// Documents the greatest value content should give the field added last.
  TypeBuilder& Max(double max) {
    if (!info_.fields.empty()) info_.fields.back().doc.max = max;
    return *this;
  }
  /// Documents the field or method added last, whichever came later.
  TypeBuilder& Note(std::string note) {
    if (lastWasMethod_)
      info_.methods.back().note = std::move(note);
    else if (!info_.fields.empty())
      info_.fields.back().doc.note = std::move(note);
    return *this;
  }
  /// A method callable by name. Parameters: none, or any of int, float,
  /// bool, text and Vec3.
  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = std::move(name);
    m.params = {ArgCodec<std::decay_t<A>>::Name()...};
    m.invoke = [fn](Component& c, const std::vector<Value>& args) -> Status {
      if (args.size() != sizeof...(A))
        return Status::Error("expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                             std::to_string(args.size()));
      return Call(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    lastWasMethod_ = true;
    return *this;
  }
  /// Copies the fields and methods of an already registered base type and
  /// records it, so GetComponentByTypeName(base) finds this type too.
  TypeBuilder& Inherit(std::string_view baseName);
  /// The same, for the base registered for C++ type B; nothing when B is
  /// not registered.
  template <class B>
  TypeBuilder& Inherit();
  /// Records the file that declares the type, for the component reference.
  TypeBuilder& DeclaredIn(std::string source) {
    info_.source = std::move(source);
    return *this;
  }

 private:
  TypeBuilder& AddField(FieldInfo f) {
    info_.fields.push_back(std::move(f));
    lastWasMethod_ = false;
    return *this;
  }
  template <class C, class R, class... A, size_t... I>
  static Status Call(T& obj, R (C::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> converted;
    Status s = Status::Ok();
    ((s.ok() ? (s = ArgCodec<std::decay_t<A>>::Read(args[I], std::get<I>(converted)), 0) : 0), ...);
    if (!s.ok()) return s;
    (obj.*fn)(std::get<I>(converted)...);
    return Status::Ok();
  }
  TypeInfo& info_;
  const TypeRegistry& registry_;
  bool lastWasMethod_ = false;  // Note documents the method added last
};

class TypeRegistry {
 public:
  /// Registers (or re-registers, keeping the TypeInfo address) a
  /// constructible component type.
  template <class T>
  TypeBuilder<T> Add(std::string name) {
    TypeInfo& info = Slot(name, typeid(T));
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.callbacks = FrameCallbacks::Of<T>();
    return TypeBuilder<T>(info, *this);
  }
  /// Registers a base type that scenes cannot instantiate.
  template <class T>
  TypeBuilder<T> AddAbstract(std::string name) {
    TypeInfo& info = Slot(name, typeid(T));
    info.callbacks = FrameCallbacks::Of<T>();
    return TypeBuilder<T>(info, *this);
  }
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index cppType) const;
  std::vector<std::string> Names() const;

  /// The process-wide registry used by scene loading and components. It
  /// stays process-wide because it describes C++ types, which are the same
  /// for every engine: each folder registers its types once per process and
  /// engines only read it, so no engine changes what another builds.
  static TypeRegistry& Global();

 private:
  TypeInfo& Slot(const std::string& name, std::type_index cppType);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  std::map<std::type_index, TypeInfo*> byCpp_;
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Inherit(std::string_view baseName) {
  const TypeInfo* base = registry_.Find(baseName);
  if (!base) return *this;
  info_.bases.push_back(base->name);
  for (const auto& b : base->bases) info_.bases.push_back(b);
  info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
  info_.methods.insert(info_.methods.end(), base->methods.begin(), base->methods.end());
  return *this;
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Inherit() {
  static_assert(std::is_base_of_v<B, T>);
  const TypeInfo* base = registry_.Find(std::type_index(typeid(B)));
  return base ? Inherit(base->name) : *this;
}

}  // namespace platform
