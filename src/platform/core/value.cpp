/*
 * Edits, compares and destroys dynamic value trees and converts them to and from JSON text. For
 * parsing, the JSON library sends events to ValueBuilder, which hangs each value under the
 * innermost open container, and ParseJson hands over the finished root. Writing goes the other
 * way, with Append walking the tree into one string. The depth limit binds only parsed text, so
 * writing, copying or comparing a tree built in code recurses as deep as that tree goes.
 */
#include "platform/core/value.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace platform {

Value::~Value() {
  if (IsArray() || IsObject()) DestroyNested();
}

void Value::DestroyNested() noexcept {
  // Nested arrays and objects move to a work list and are emptied there, so
  // no destructor runs more than one level deep.
  std::vector<Value> pending;
  // Only nested containers are moved out; scalars die in clear(). A moved-from child still counts
  // as an array or object but is empty, so its own destructor has nothing left to descend into.
  auto takeChildren = [&pending](Value& v) {
    if (v.IsArray()) {
      for (Value& e : v.AsArray())
        if (e.IsArray() || e.IsObject()) pending.push_back(std::move(e));
      v.AsArray().clear();
    } else if (v.IsObject()) {
      for (Member& m : v.AsObject())
        if (m.second.IsArray() || m.second.IsObject()) pending.push_back(std::move(m.second));
      v.AsObject().clear();
    }
  };
  takeChildren(*this);
  while (!pending.empty()) {
    // Taken off the list before its children are added, since a push may reallocate pending. For
    // [[1],[2]] the list first holds [1] and [2]; each is then emptied here and destroyed as an
    // empty array.
    Value v = std::move(pending.back());
    pending.pop_back();
    takeChildren(v);
  }
}

int64_t Value::AsInt() const {
  if (type() == Type::Int) return std::get<int64_t>(data_);
  if (type() == Type::Number) {
    // Saturates rather than overflow; NaN reads as 0.
    double d = std::get<double>(data_);
    if (!(d == d)) return 0;
    // The bound is 2^63, which a double holds exactly while INT64_MAX does not, so >= catches the
    // first value the cast below could not represent. Values in range lose their fraction: 2.9
    // gives 2 and -2.9 gives -2.
    if (d >= 9223372036854775808.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(d);
  }
  return 0;
}

double Value::AsNumber() const {
  if (type() == Type::Number) return std::get<double>(data_);
  if (type() == Type::Int) return static_cast<double>(std::get<int64_t>(data_));
  return 0;
}

const Value* Value::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [k, v] : AsObject())
    if (k == key) return &v;
  return nullptr;
}

// Only null turns into an object; on any other non-object AsObject throws std::bad_variant_access.
// The returned reference lasts until a later addition makes the member vector reallocate. A
// replaced member keeps its place in the order.
Value& Value::Set(std::string key, Value v) {
  if (IsNull()) data_ = Object{};
  auto& obj = AsObject();
  for (auto& [k, existing] : obj)
    if (k == key) {
      existing = std::move(v);
      return existing;
    }
  obj.emplace_back(std::move(key), std::move(v));
  return obj.back().second;
}

void Value::Push(Value v) {
  if (IsNull()) data_ = Array{};
  AsArray().push_back(std::move(v));
}

size_t Value::Size() const {
  if (IsArray()) return AsArray().size();
  if (IsObject()) return AsObject().size();
  return 0;
}

bool Value::operator==(const Value& o) const {
  // Makes the integer 1 equal to the number 1.0, which the variant comparison below would treat as
  // different types. Nested elements come back through this operator, so [1] equals [1.0]. Objects
  // compare as ordered lists: the same members in another order are unequal.
  if (IsNumber() && o.IsNumber()) return AsNumber() == o.AsNumber();
  return data_ == o.data_;
}

const char* TypeName(Value::Type t) {
  switch (t) {
    case Value::Type::Null:
      return "null";
    case Value::Type::Bool:
      return "a boolean";
    case Value::Type::Int:
      return "an integer";
    case Value::Type::Number:
      return "a number";
    case Value::Type::String:
      return "a text";
    case Value::Type::Array:
      return "an array";
    case Value::Type::Object:
      return "an object";
  }
  return "?";
}

namespace {

void AppendNumber(std::string& out, double d) {
  // JSON has no NaN or infinity, so such a number reads back as null.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  // Shortest text that reads back to the same float when the value came from
  // a float, else to the same double.
  char buf[64];
  float f = static_cast<float>(d);
  std::to_chars_result r;
  // The float 0.1f is stored as the double 0.10000000149011612; printing it as a float gives 0.1,
  // which still rounds to the same float when read.
  if (static_cast<double>(f) == d)
    r = std::to_chars(buf, buf + sizeof buf, f);
  else
    r = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, r.ptr);
  // Keeps the type across a round trip: 3.0 prints as "3", which would be parsed as an Int without
  // the suffix.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  out += s;
}

void AppendString(std::string& out, const std::string& s) {
  out += '"';
  // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged; as negative chars they
  // would fall under the control character test.
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void Append(std::string& out, const Value& v) {
  switch (v.type()) {
    case Value::Type::Null:
      out += "null";
      break;
    case Value::Type::Bool:
      out += v.AsBool() ? "true" : "false";
      break;
    case Value::Type::Int:
      out += std::to_string(v.AsInt());
      break;
    case Value::Type::Number:
      AppendNumber(out, v.AsNumber());
      break;
    case Value::Type::String:
      AppendString(out, v.AsString());
      break;
    case Value::Type::Array: {
      out += '[';
      bool first = true;
      for (const auto& e : v.AsArray()) {
        if (!first) out += ',';
        first = false;
        Append(out, e);
      }
      out += ']';
      break;
    }
    case Value::Type::Object: {
      out += '{';
      bool first = true;
      for (const auto& [k, e] : v.AsObject()) {
        if (!first) out += ',';
        first = false;
        AppendString(out, k);
        out += ':';
        Append(out, e);
      }
      out += '}';
      break;
    }
  }
}

// Builds Values straight from the parser's events and refuses duplicate keys
// (which a plain JSON parse would silently merge).
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  Value root;
  // Set by a handler before it returns false, which stops the parser.
  std::string error;

  bool null() override { return Put(Value()); }
  bool boolean(bool b) override { return Put(Value(b)); }
  // The parser sends integers with a minus sign here and the others to number_unsigned.
  bool number_integer(number_integer_t i) override { return Put(Value(static_cast<int64_t>(i))); }
  bool number_unsigned(number_unsigned_t u) override {
    // Beyond 64-bit signed integers: kept as a number, so range checks see it.
    if (u > static_cast<number_unsigned_t>(INT64_MAX)) return Put(Value(static_cast<double>(u)));
    return Put(Value(static_cast<int64_t>(u)));
  }
  bool number_float(number_float_t d, const string_t&) override { return Put(Value(d)); }
  bool string(string_t& s) override { return Put(Value(std::move(s))); }
  bool binary(binary_t&) override { return Put(Value()); }
  bool start_object(std::size_t) override { return Open(Value::MakeObject()); }
  bool key(string_t& k) override {
    Frame& f = stack_.back();
    const Value::Object& members = f.value->AsObject();
    bool repeated = false;
    // The set is built when the 17th key arrives, from the 16 members already stored. From then on
    // each new key is inserted as it is checked, so the set keeps matching the members.
    if (members.size() < kLinearKeys) {
      for (const auto& [existing, v] : members) repeated = repeated || existing == k;
    } else {
      // Large objects: a hash of their keys keeps the check linear overall.
      if (!f.keys) {
        f.keys = std::make_unique<std::unordered_set<std::string>>();
        for (const auto& [existing, v] : members) f.keys->insert(existing);
      }
      repeated = !f.keys->insert(k).second;
    }
    if (repeated) {
      error = "duplicate key \"" + k + "\"";
      return false;
    }
    // Held until Put attaches the value that follows.
    key_ = std::move(k);
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return Open(Value::MakeArray()); }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    std::string msg = ex.what();
    // Drops the library's bracketed error id and keeps the text from "parse error" on, which
    // carries the position. Messages without that phrase stay whole.
    auto pos = msg.find("parse error");
    error = pos == std::string::npos ? msg : msg.substr(pos);
    return false;
  }

 private:
  static constexpr size_t kLinearKeys = 16;
  struct Frame {
    // Points into the parent's vector. It stays valid because a parent gains no element while a
    // child is open, and the child's frame is popped before the next one is added.
    Value* value;
    std::unique_ptr<std::unordered_set<std::string>> keys;  // large objects only
  };

  bool Open(Value container) {
    // Checked before opening: with 512 containers open, the 513th is refused.
    if (stack_.size() >= Value::kMaxDepth) {
      error = "nested deeper than " + std::to_string(Value::kMaxDepth) + " arrays and objects";
      return false;
    }
    // Put must come first: it attaches the container to its parent and leaves its final address in
    // last_, which the new frame then keeps.
    Put(std::move(container));
    stack_.push_back(Frame{last_, nullptr});
    return true;
  }
  bool Put(Value v) {
    if (stack_.empty()) {
      root = std::move(v);
      last_ = &root;
      return true;
    }
    Value* parent = stack_.back().value;
    if (parent->IsArray()) {
      parent->AsArray().push_back(std::move(v));
      last_ = &parent->AsArray().back();
    } else {
      // Appends without searching, as key() has already refused duplicates. key_ is used up here,
      // even for a container, so the keys inside it can reuse the same variable.
      parent->AsObject().emplace_back(std::move(key_), std::move(v));
      last_ = &parent->AsObject().back().second;
    }
    return true;
  }
  std::vector<Frame> stack_;
  Value* last_ = nullptr;
  std::string key_;
};

}  // namespace

std::string Value::ToJson() const {
  std::string out;
  Append(out, *this);
  return out;
}

Status Value::ParseJson(std::string_view text, Value& out) {
  ValueBuilder builder;
  bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  // On failure out keeps its former value, since the partial tree stays in the builder.
  if (!ok) return Status::Error(builder.error.empty() ? "not valid JSON" : builder.error);
  out = std::move(builder.root);
  return Status::Ok();
}

}  // namespace platform
