#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s, std::string_view spaces) {
  size_t b = s.find_first_not_of(spaces);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(spaces);
  return s.substr(b, e - b + 1);
}

constexpr std::string_view kXmlSpaces = " \t\r\n";
constexpr std::string_view kAnySpaces = " \t\r\n\v\f";

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// The decimal form of a finite float's shortest round-trip text: its
// significant digits (no leading zeros unless the value is zero) and the
// decimal exponent of the first digit.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Decimal Shortest(float value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  Decimal d;
  size_t i = 0;
  if (s[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < s.size() && s[i] != 'e'; ++i)
    if (s[i] != '.') d.digits.push_back(s[i]);
  int exp = 0;
  std::from_chars(s.data() + i + 1 + (s[i + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
  d.exponent = exp;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

}  // namespace

std::optional<int> ParseInt32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  for (size_t i = start; i < text.size(); ++i)
    if (!IsDigit(text[i])) return std::nullopt;
  int value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseXsdFloat(std::string_view text) {
  text = Trim(text, kXmlSpaces);
  if (text == "INF" || text == "+INF") return std::numeric_limits<float>::infinity();
  if (text == "-INF") return -std::numeric_limits<float>::infinity();
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();

  // Check the form: [sign] (digits [. digits*] | . digits) [(e|E) [sign] digits].
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t numberStart = i;
  size_t intDigits = 0, fracDigits = 0;
  size_t firstNonZero = std::string_view::npos;  // index among mantissa digits
  size_t pointAt = std::string_view::npos;       // mantissa digits before the point
  size_t mantissaDigits = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      if (c != '0' && firstNonZero == std::string_view::npos) firstNonZero = mantissaDigits;
      ++mantissaDigits;
      (pointAt == std::string_view::npos ? intDigits : fracDigits)++;
    } else if (c == '.' && pointAt == std::string_view::npos) {
      pointAt = mantissaDigits;
    } else {
      break;
    }
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      if (!IsDigit(text[i])) return std::nullopt;
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (expNegative) exponent = -exponent;
  }

  // The conversion itself takes no plus sign.
  const char* first = text.data() + numberStart - (negative ? 1 : 0);
  float value = 0;
  auto r = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
  if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return value;
  if (r.ec != std::errc::result_out_of_range) return std::nullopt;
  // Beyond the float range: an infinity when the first significant digit
  // stands at a non-negative decimal exponent, else (too small) a zero.
  const float sign = negative ? -1.0f : 1.0f;
  if (firstNonZero == std::string_view::npos) return sign * 0.0f;
  long long intPart = static_cast<long long>(pointAt == std::string_view::npos ? mantissaDigits : pointAt);
  long long magnitude = intPart - 1 - static_cast<long long>(firstNonZero) + exponent;
  if (magnitude >= 0) return sign * std::numeric_limits<float>::infinity();
  return sign * 0.0f;
}

std::optional<bool> ParseBoolText(std::string_view text) {
  text = Trim(text, kAnySpaces);
  if (EqualsNoCase(text, "true")) return true;
  if (EqualsNoCase(text, "false")) return false;
  return std::nullopt;
}

std::string FormatFloatRoundTrip(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  Decimal d = Shortest(value);
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= -4 && d.exponent <= 8) {
    if (d.exponent < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-d.exponent - 1), '0');
      out += d.digits;
    } else if (n <= d.exponent + 1) {
      out += d.digits;
      out.append(static_cast<size_t>(d.exponent + 1 - n), '0');
    } else {
      out.append(d.digits, 0, static_cast<size_t>(d.exponent + 1));
      out += '.';
      out.append(d.digits, static_cast<size_t>(d.exponent + 1), std::string::npos);
    }
    return out;
  }
  out += d.digits[0];
  if (n > 1) {
    out += '.';
    out.append(d.digits, 1, std::string::npos);
  }
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  int e = std::abs(d.exponent);
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

}  // namespace platform
