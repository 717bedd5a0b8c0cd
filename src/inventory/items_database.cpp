/*
 * Converts item records between scene values and Database structs, and declares the component that
 * holds the list. Reading is strict about keys: an unknown one fails the record, so a misspelling
 * is reported.
 */
#include "inventory/items_database.h"

#include "platform/core/component_declaration.h"

namespace platform {

Status FieldCodec<creak::Database>::Read(const Value& v, creak::Database& out, const LoadContext* ctx) {
  if (!v.IsObject()) return codec::Expected("an item record {\"name\", \"id\", \"handPosID\"}", v);
  // Filled separately and moved to out only at the end, so a failed read leaves out unchanged.
  // Keys that are absent keep the struct's defaults, such as 0 for id and handPosID.
  creak::Database d;
  for (const auto& [key, value] : v.AsObject()) {
    Status s = Status::Ok();
    if (key == "name")
      s = FieldCodec<std::string>::Read(value, d.name, ctx);
    else if (key == "id")
      s = FieldCodec<int>::Read(value, d.id, ctx);
    else if (key == "handPosID")
      s = FieldCodec<int>::Read(value, d.handPosID, ctx);
    else if (key == "prefab")
      s = FieldCodec<ObjectRef>::Read(value, d.prefab, ctx);
    else
      return Status::Error("unknown key \"" + key + "\" in an item record");
    // Puts the key in front, so a bad id reads as "id: " and then the cause.
    if (!s.ok()) return Status::Error(key + ": " + s.message());
  }
  out = std::move(d);
  return Status::Ok();
}

// Writes the same four keys that Read accepts, prefab included even when unset.
Value FieldCodec<creak::Database>::Write(const creak::Database& d) {
  Value v = Value::MakeObject();
  v.Set("name", d.name);
  v.Set("id", d.id);
  v.Set("handPosID", d.handPosID);
  v.Set("prefab", FieldCodec<ObjectRef>::Write(d.prefab));
  return v;
}

}  // namespace platform

namespace creak {

CREAK_COMPONENT(ItemsDatabase) {
  component.Field("Items", &ItemsDatabase::Items)
      .Note("records {name, id, handPosID, prefab?: an object}, in lookup order");
}

}  // namespace creak
