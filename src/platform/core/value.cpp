#include "platform/core/value.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

int64_t Value::AsInt() const {
  if (type() == Type::Int) return std::get<int64_t>(data_);
  if (type() == Type::Number) return static_cast<int64_t>(std::get<double>(data_));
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
  if (IsNumber() && o.IsNumber()) return AsNumber() == o.AsNumber();
  return data_ == o.data_;
}

const char* TypeName(Value::Type t) {
  switch (t) {
    case Value::Type::Null: return "null";
    case Value::Type::Bool: return "a boolean";
    case Value::Type::Int: return "an integer";
    case Value::Type::Number: return "a number";
    case Value::Type::String: return "a text";
    case Value::Type::Array: return "an array";
    case Value::Type::Object: return "an object";
  }
  return "?";
}

namespace {

void AppendNumber(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  // Shortest text that reads back to the same float when the value came from
  // a float, else to the same double.
  char buf[64];
  float f = static_cast<float>(d);
  std::to_chars_result r;
  if (static_cast<double>(f) == d)
    r = std::to_chars(buf, buf + sizeof buf, f);
  else
    r = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  out += s;
}

void AppendString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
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
    case Value::Type::Null: out += "null"; break;
    case Value::Type::Bool: out += v.AsBool() ? "true" : "false"; break;
    case Value::Type::Int: out += std::to_string(v.AsInt()); break;
    case Value::Type::Number: AppendNumber(out, v.AsNumber()); break;
    case Value::Type::String: AppendString(out, v.AsString()); break;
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

Value FromJson(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::ordered_json::value_t::null: return Value();
    case nlohmann::ordered_json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer: return Value(j.get<int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned: return Value(static_cast<int64_t>(j.get<uint64_t>()));
    case nlohmann::ordered_json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::ordered_json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
      Value a = Value::MakeArray();
      for (const auto& e : j) a.Push(FromJson(e));
      return a;
    }
    case nlohmann::ordered_json::value_t::object: {
      Value o = Value::MakeObject();
      for (auto it = j.begin(); it != j.end(); ++it) o.AsObject().emplace_back(it.key(), FromJson(it.value()));
      return o;
    }
    default: return Value();
  }
}

// Rejects duplicate keys, which nlohmann would silently merge.
struct DuplicateKeyCheck {
  std::vector<std::vector<std::string>> stack;
  std::string duplicate;
  bool operator()(int depth, nlohmann::ordered_json::parse_event_t ev, nlohmann::ordered_json& parsed) {
    using E = nlohmann::ordered_json::parse_event_t;
    if (ev == E::object_start) {
      stack.emplace_back();
    } else if (ev == E::object_end) {
      if (!stack.empty()) stack.pop_back();
    } else if (ev == E::key && !stack.empty()) {
      std::string k = parsed.get<std::string>();
      for (const auto& e : stack.back())
        if (e == k) duplicate = k;
      stack.back().push_back(k);
    }
    (void)depth;
    return true;
  }
};

}  // namespace

std::string Value::ToJson() const {
  std::string out;
  Append(out, *this);
  return out;
}

Status Value::ParseJson(std::string_view text, Value& out) {
  DuplicateKeyCheck check;
  nlohmann::ordered_json j;
  try {
    j = nlohmann::ordered_json::parse(text.begin(), text.end(),
                                      [&check](int d, nlohmann::ordered_json::parse_event_t e,
                                               nlohmann::ordered_json& p) { return check(d, e, p); });
  } catch (const nlohmann::ordered_json::parse_error& e) {
    std::string msg = e.what();
    auto pos = msg.find("parse error");
    return Status::Error(pos == std::string::npos ? msg : msg.substr(pos));
  }
  if (!check.duplicate.empty()) return Status::Error("duplicate key \"" + check.duplicate + "\"");
  out = FromJson(j);
  return Status::Ok();
}

}  // namespace platform
