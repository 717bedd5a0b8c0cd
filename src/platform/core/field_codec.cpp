/*
 * Converts scene values to typed fields and call arguments, and some of them back, reporting bad
 * input as a Status error that says what was expected. The helpers in codec hold the shape checks
 * and reference lookups that several codecs can share. Object references are resolved through the
 * LoadContext, so reading one without a context fails. The LayerMask and EventList readers assign
 * their output only on success.
 */
#include "platform/core/field_codec.h"

#include <algorithm>
#include <cctype>

#include "platform/core/component.h"
#include "platform/core/message_text.h"
#include "platform/core/type_registry.h"

namespace platform {

namespace codec {

Status Expected(const char* what, const Value& got) {
  return Status::Error(std::string("expected ") + what + ", got " + TypeName(got.type()));
}

// Accepts between minCount and maxCount numbers and writes only as many as were given: with limits
// 3 and 4, [1, 2, 3] fills out[0] to out[2] and leaves out[3] as the caller set it. If a later
// element fails, the earlier ones have already been written.
Status ReadFloats(const Value& v, float* out, size_t minCount, size_t maxCount, const char* what) {
  if (!v.IsArray() || v.Size() < minCount || v.Size() > maxCount) return Expected(what, v);
  for (size_t i = 0; i < v.Size(); ++i) {
    const Value& e = v.AsArray()[i];
    if (!e.IsNumber()) return Expected(what, v);
    Status s = ReadFiniteFloat(e, out[i]);
    if (!s.ok()) return Status::Error("element " + std::to_string(i) + ": " + s.message());
  }
  return Status::Ok();
}

Status ReadObjectRef(const Value& v, const LoadContext* ctx, GameObject** obj, std::string* typeName) {
  if (!v.IsObject()) return Expected("a reference {\"object\": ID}", v);
  const Value* id = v.Find("object");
  if (!id || !id->IsString()) return Status::Error("a reference needs \"object\": ID (a text)");
  for (const auto& [k, e] : v.AsObject()) {
    if (k == "object") continue;
    // Passing a null typeName makes "component" an unknown key, for callers that want a plain
    // object reference. The name is only handed back here, not checked against the object.
    if (k == "component" && typeName) {
      if (!e.IsString()) return Status::Error("\"component\" of a reference must be a type name");
      *typeName = e.AsString();
      continue;
    }
    return Status::Error("unknown key " + QuoteForMessage(k) + " in a reference");
  }
  // Checked after the shape, so a malformed reference is reported as such even without a context.
  if (!ctx) return Status::Error("references cannot be resolved here");
  GameObject* found = ctx->FindObject(id->AsString());
  if (!found) return Status::Error("no object with id " + QuoteForMessage(id->AsString()));
  *obj = found;
  return Status::Ok();
}

Value WriteObjectId(const GameObject* obj) {
  if (!obj) return Value();
  // An object without a scene id is written by its name.
  return obj->sceneId().empty() ? Value(obj->name()) : Value(obj->sceneId());
}

Value WriteComponentOwnerId(const Component* c) { return WriteObjectId(c ? &c->gameObject() : nullptr); }

Component* FindComponentByName(const GameObject& obj, const std::string& typeName) {
  return obj.GetComponentByTypeName(typeName);
}

}  // namespace codec

Status FieldCodec<LayerMask>::Read(const Value& v, LayerMask& out, const LoadContext*) {
  if (v.IsInt()) {
    // All 32 bits: as unsigned, or as signed (-1 is every layer).
    if (v.AsInt() < INT32_MIN || v.AsInt() > static_cast<int64_t>(UINT32_MAX))
      return Status::Error("a layer mask integer holds 32 bits, got " + std::to_string(v.AsInt()));
    // The conversion wraps modulo 2^32, so -1 and 4294967295 both give 0xFFFFFFFF.
    out.bits = static_cast<uint32_t>(v.AsInt());
    return Status::Ok();
  }
  if (v.IsArray()) {
    uint32_t bits = 0;
    for (const auto& e : v.AsArray()) {
      if (!e.IsInt() || e.AsInt() < 0 || e.AsInt() > 31)
        return Status::Error("a layer list holds layer numbers 0..31");
      // The range check keeps the shift below 32, and the unsigned 1 lets layer 31 use the top
      // bit. [0, 3] gives 1 + 8 = 9, a repeated layer changes nothing, and an empty list gives 0.
      bits |= 1u << e.AsInt();
    }
    out.bits = bits;
    return Status::Ok();
  }
  return codec::Expected("a layer mask (an integer or an array of layers)", v);
}

Status FieldCodec<EventList>::Read(const Value& v, EventList& out, const LoadContext* ctx) {
  if (!v.IsArray()) return codec::Expected("an event list (array)", v);
  // Filled separately and moved to out at the end, so one bad event leaves the old list untouched.
  EventList list;
  for (size_t i = 0; i < v.Size(); ++i) {
    const Value& e = v.AsArray()[i];
    std::string where = "event " + std::to_string(i) + ": ";
    if (!e.IsObject()) return Status::Error(where + "expected an object");
    EventBinding b;
    // Keys may come in any order, so they are collected first and checked after the loop.
    const Value *obj = nullptr, *comp = nullptr, *method = nullptr;
    for (const auto& [k, val] : e.AsObject()) {
      if (k == "object")
        obj = &val;
      else if (k == "component")
        comp = &val;
      else if (k == "method")
        method = &val;
      else if (k == "arg")
        b.arg = val;
      else
        return Status::Error(where + "unknown key " + QuoteForMessage(k));
    }
    if (!obj || !obj->IsString()) return Status::Error(where + "needs \"object\": ID");
    if (!comp || !comp->IsString()) return Status::Error(where + "needs \"component\": TYPE");
    if (!method || !method->IsString()) return Status::Error(where + "needs \"method\": NAME");
    if (!ctx) return Status::Error(where + "references cannot be resolved here");
    GameObject* target = ctx->FindObject(obj->AsString());
    if (!target) return Status::Error(where + "no object with id " + QuoteForMessage(obj->AsString()));
    // Looking up the type first lets a misspelled type name be told apart from a known type the
    // object lacks.
    const TypeInfo* type = TypeRegistry::Global().Find(comp->AsString());
    if (!type) return Status::Error(where + "unknown component type " + QuoteForMessage(comp->AsString()));
    Component* c = target->GetComponentByTypeName(comp->AsString());
    if (!c)
      return Status::Error(where + "object " + QuoteForMessage(obj->AsString()) + " has no " +
                           comp->AsString());
    // The presence of the "arg" key decides, not its value: "arg": null still asks for a method
    // that takes one argument. A wrong method name or argument count is thus reported at load
    // instead of when the event fires.
    int arity = b.arg ? 1 : 0;
    if (!c->typeInfo() || !c->typeInfo()->FindMethod(method->AsString(), arity))
      return Status::Error(where + comp->AsString() + " has no method " +
                           QuoteForMessage(method->AsString()) + " taking " + std::to_string(arity) +
                           " argument(s)");
    b.target = ObjectRef(target);
    b.component = comp->AsString();
    b.method = method->AsString();
    list.bindings.push_back(std::move(b));
  }
  out = std::move(list);
  return Status::Ok();
}

Value FieldCodec<EventList>::Write(const EventList& e) {
  Value a = Value::MakeArray();
  for (const auto& b : e.bindings) {
    Value o = Value::MakeObject();
    o.Set("object", codec::WriteObjectId(b.target.Get()));
    o.Set("component", b.component);
    o.Set("method", b.method);
    // Left out when unset, so reading the list back asks for a method with the same number of
    // arguments.
    if (b.arg) o.Set("arg", *b.arg);
    a.Push(std::move(o));
  }
  return a;
}

Status ArgCodec<bool>::Read(const Value& v, bool& out) {
  if (v.IsBool()) {
    out = v.AsBool();
    return Status::Ok();
  }
  // 0 and 1 stand for false and true. Another integer, such as 2, is an error and not taken as
  // true.
  if (v.IsInt() && (v.AsInt() == 0 || v.AsInt() == 1)) {
    out = v.AsInt() == 1;
    return Status::Ok();
  }
  return codec::Expected("a boolean", v);
}

// More lenient than a plain text read: null becomes an empty text, and booleans and numbers become
// their JSON text, so true gives "true" and 5 gives "5". Arrays and objects are refused.
Status ArgCodec<std::string>::Read(const Value& v, std::string& out) {
  switch (v.type()) {
    case Value::Type::Null:
      out.clear();
      return Status::Ok();
    case Value::Type::String:
      out = v.AsString();
      return Status::Ok();
    case Value::Type::Bool:
    case Value::Type::Int:
    case Value::Type::Number:
      out = v.ToJson();
      return Status::Ok();
    default:
      return codec::Expected("a text", v);
  }
}

}  // namespace platform
