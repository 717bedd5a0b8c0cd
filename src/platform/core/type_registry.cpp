/*
 * Looks up registered component types, their fields and their methods, and calls a method by name
 * on a component. TypeRegistry owns one TypeInfo per name in types_, and byCpp_ points at the same
 * objects by C++ type. Slot writes both maps during registration and the Find calls only read
 * them, with no locking around either.
 */
#include "platform/core/type_registry.h"

#include "platform/core/game_object.h"

namespace platform {

// The first match wins, so of two fields with one name, such as an inherited and a redeclared one,
// the one added earlier is found.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n, int arity) const {
  for (const auto& m : methods)
    if (m.name == n && (arity < 0 || m.arity() == arity)) return &m;
  return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
  if (name == typeName) return true;
  // Inherit copies a base's own bases too, so this flat list already reaches grandparents.
  for (const auto& b : bases)
    if (b == typeName) return true;
  return false;
}

Value TypeInfo::Dump(const Component& c) const {
  Value out = Value::MakeObject();
  for (const auto& f : fields)
    if (f.get) out.Set(f.name, f.get(c));
  return out;
}

Status InvokeMethod(Component& c, std::string_view name, const std::vector<Value>& args) {
  const TypeInfo* t = c.typeInfo();
  if (!t) return Status::Error("component type is not registered");
  const MethodInfo* m = t->FindMethod(name, static_cast<int>(args.size()));
  if (!m) {
    // Looking again with any arity tells a wrong argument count from an unknown name.
    if (t->FindMethod(name))
      return Status::Error(t->name + "." + std::string(name) + " does not take " +
                           std::to_string(args.size()) + " argument(s)");
    return Status::Error(t->name + " has no method \"" + std::string(name) + "\"");
  }
  Status s = m->invoke(c, args);
  if (!s.ok()) return Status::Error(t->name + "." + std::string(name) + ": " + s.message());
  return s;
}

// On re-registration the byCpp_ entry goes before the reset, which overwrites the cppType that is
// its key. TypeInfo pointers stay good, but pointers into its fields and methods do not.
TypeInfo& TypeRegistry::Slot(const std::string& name, std::type_index cppType) {
  auto it = types_.find(name);
  if (it == types_.end()) {
    it = types_.emplace(name, std::make_unique<TypeInfo>()).first;
  } else {
    // Re-registration: keep the address, refill the contents.
    byCpp_.erase(it->second->cppType);
    *it->second = TypeInfo{};
  }
  TypeInfo& info = *it->second;
  info.name = name;
  info.cppType = cppType;
  byCpp_[cppType] = &info;
  return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
  auto it = byCpp_.find(cppType);
  return it == byCpp_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [n, t] : types_) out.push_back(n);
  return out;
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

}  // namespace platform
