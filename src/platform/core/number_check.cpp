/*
 * Narrows doubles and 64-bit integers to float and int32, giving nothing when the value does not
 * fit. The two Read functions add a type check before the narrowing and a range check after it,
 * and write their output only when all have passed.
 */
#include "platform/core/number_check.h"

#include <charconv>
#include <cmath>

#include "platform/core/number_text.h"
#include "platform/core/value.h"

namespace platform {

namespace {

// The shortest round-trip form of a double takes at most 24 characters, so the buffer suffices and
// the error code needs no check.
std::string Text(double d) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

std::string Found(const Value& v) {
  if (v.type() == Value::Type::Int) return std::to_string(v.AsInt());
  if (v.type() == Value::Type::Number) return Text(v.AsNumber());
  return TypeName(v.type());
}

}  // namespace

std::string NumberRange::Describe() const { return "from " + Text(min) + " to " + Text(max); }

std::optional<float> FiniteFloat(double d) {
  // Magnitudes from here on round to infinity; below it they round to at
  // most the largest float (so its own round-trip text reads back).
  static const double kRoundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  // The limit lies halfway between the largest float, 2^128 - 2^104, and 2^128. A tie rounds to
  // even, here up to infinity, hence >= rather than >.
  if (!std::isfinite(d) || std::fabs(d) >= kRoundsToInfinity) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<float> ParseFiniteFloat(std::string_view text) {
  std::optional<float> f = ParseXsdFloat(text);
  // The XML Schema form has spellings for infinity and NaN, which are dropped here.
  if (!f || !std::isfinite(*f)) return std::nullopt;
  return f;
}

std::optional<int32_t> Int32FromNumber(double d) {
  if (!std::isfinite(d) || std::floor(d) != d) return std::nullopt;
  // Must precede the cast, since converting an out-of-range double to an integer is undefined
  // behavior.
  if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(d);
}

std::optional<int32_t> Int32FromInteger(int64_t i) {
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(i);
}

Status ReadFiniteFloat(const Value& v, float& out, NumberRange range) {
  if (!v.IsNumber()) return Status::Error(std::string("expected a number, got ") + TypeName(v.type()));
  std::optional<float> f = FiniteFloat(v.AsNumber());
  if (!f) return Status::Error("expected a finite number within the float range, got " + Found(v));
  // Tests the rounded float, the value that will be stored, not the original double.
  if (!range.Contains(*f))
    return Status::Error("expected a number " + range.Describe() + ", got " + Found(v));
  out = *f;
  return Status::Ok();
}

Status ReadInt32(const Value& v, int32_t& out, int64_t min, int64_t max) {
  std::optional<int32_t> i;
  // Integers are checked as integers, without a detour through double.
  if (v.type() == Value::Type::Int)
    i = Int32FromInteger(v.AsInt());
  else if (v.type() == Value::Type::Number)
    i = Int32FromNumber(v.AsNumber());
  else
    return Status::Error(std::string("expected an integer, got ") + TypeName(v.type()));
  // The empty case comes first, so *i is read only when narrowing succeeded.
  if (!i || *i < min || *i > max)
    return Status::Error("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", got " + Found(v));
  out = *i;
  return Status::Ok();
}

}  // namespace platform
