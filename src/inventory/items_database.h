#pragma once
// ItemsDatabase: the item kinds of a level and where each is held. Records
// are looked up in order: a record's id is matched against Item.itemID and
// its handPosID indexes Inventory.handsPos; its name and prefab are for
// the designer.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_type_text.h"
#include "platform/core/handle.h"

namespace creak {

/// One item kind.
struct Database {
  std::string name;
  int id = 0;
  platform::ObjectRef prefab;  // a template object of the kind; optional
  int handPosID = 0;
};

class ItemsDatabase : public platform::Component {
 public:
  std::vector<Database> Items;
};

}  // namespace creak

namespace platform {

template <>
struct FieldCodec<creak::Database> {
  static Status Read(const Value& v, creak::Database& out, const LoadContext* ctx);
  static Value Write(const creak::Database& d);
};
template <>
struct FieldTypeText<creak::Database> {
  static std::string Get(const TypeRegistry&) { return "item record"; }
};

}  // namespace platform
