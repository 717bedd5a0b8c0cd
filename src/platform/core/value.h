#pragma once
// A dynamic value tree (null, bool, integer, number, text, array, object).
// Scene fields, method arguments, dumps and runner lines are exchanged as
// Values so that no JSON library type crosses the engine boundary.
// Objects keep their keys in insertion order. Parsed text nests at most
// Value::kMaxDepth arrays and objects; a Value is destroyed without
// recursion, however deep it was built.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/status.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

class Value {
 public:
  enum class Type { Null, Bool, Int, Number, String, Array, Object };
  using Array = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Object = std::vector<Member>;

  /// Deepest nesting of arrays and objects that ParseJson accepts; far above
  /// any scene, preference or services file.
  static constexpr size_t kMaxDepth = 512;

  Value() = default;
  Value(const Value&) = default;
  Value(Value&&) noexcept = default;
  Value& operator=(const Value&) = default;
  Value& operator=(Value&&) noexcept = default;
  ~Value();
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(int i) : data_(static_cast<int64_t>(i)) {}
  Value(int64_t i) : data_(i) {}
  Value(float f) : data_(static_cast<double>(f)) {}
  Value(double d) : data_(d) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(std::string_view s) : data_(std::string(s)) {}
  Value(Array a) : data_(std::move(a)) {}
  Value(Vec2 v) : data_(Array{v.x, v.y}) {}
  Value(Vec3 v) : data_(Array{v.x, v.y, v.z}) {}
  Value(Color c) : data_(Array{c.r, c.g, c.b, c.a}) {}

  static Value MakeObject() {
    Value v;
    v.data_ = Object{};
    return v;
  }
  static Value MakeArray() {
    Value v;
    v.data_ = Array{};
    return v;
  }

  Type type() const { return static_cast<Type>(data_.index()); }
  bool IsNull() const { return type() == Type::Null; }
  bool IsBool() const { return type() == Type::Bool; }
  bool IsInt() const { return type() == Type::Int; }
  /// True for integers and non-integral numbers alike.
  bool IsNumber() const { return type() == Type::Int || type() == Type::Number; }
  bool IsString() const { return type() == Type::String; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsObject() const { return type() == Type::Object; }

  bool AsBool() const { return std::get<bool>(data_); }
  int64_t AsInt() const;  // numbers are truncated
  double AsNumber() const;
  const std::string& AsString() const { return std::get<std::string>(data_); }
  const Array& AsArray() const { return std::get<Array>(data_); }
  Array& AsArray() { return std::get<Array>(data_); }
  const Object& AsObject() const { return std::get<Object>(data_); }
  Object& AsObject() { return std::get<Object>(data_); }

  /// Object member lookup; null when absent or not an object.
  const Value* Find(std::string_view key) const;
  /// Sets (or replaces) an object member; turns a null value into an object.
  Value& Set(std::string key, Value v);
  void Push(Value v);
  size_t Size() const;

  /// Compact JSON text, numbers in shortest round-trip form.
  std::string ToJson() const;
  /// Parses JSON text. On failure the status says where and why; nesting
  /// deeper than kMaxDepth and repeated keys are refused.
  static Status ParseJson(std::string_view text, Value& out);

  bool operator==(const Value& o) const;

 private:
  void DestroyNested() noexcept;
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> data_;
};

/// Readable name of a Value type ("bool", "number", ...) for messages.
const char* TypeName(Value::Type t);

}  // namespace platform
