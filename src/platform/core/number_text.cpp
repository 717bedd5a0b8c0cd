#include "platform/core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/core/number_text_internal.h"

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
// significant digits (no leading zeros unless the value is zero, no
// trailing zeros) and the decimal exponent of the first digit.
struct Decimal {
  bool negative = false;
  char digits[12];  // a float needs at most 9
  int count = 0;
  int exponent = 0;
};

Decimal Shortest(float value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const char* p = buf;
  const char* end = r.ptr;
  Decimal d;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  int exp = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp);
  d.exponent = exp;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

char* Put(char* out, char c, int times) {
  for (int i = 0; i < times; ++i) *out++ = c;
  return out;
}

char* Put(char* out, const char* text, int n) {
  std::memcpy(out, text, static_cast<size_t>(n));
  return out + n;
}

// The shortest text of a float from 2^-10 up to 2^23 in magnitude (plain
// decimal, as every such value is written), or null for any other value.
// It is the fewest decimals k for which a multiple of 10^-k lies in the
// float's rounding interval, the one nearest the value (ties to even).
// Every product below is exact in double: interval ends have 25
// significant bits, 10^k up to k = 12 needs 28.
char* ShortFixed(float value, char* out) {
  const float a = std::fabs(value);
  if (!(a >= 0x1p-10f && a < 0x1p23f)) return nullptr;
  int e2 = 0;
  const float frac = std::frexp(a, &e2);  // a = frac * 2^e2, frac in [0.5, 1)
  const auto m = static_cast<uint32_t>(std::ldexp(frac, 24));
  const double d = a;
  const double halfAbove = std::ldexp(1.0, e2 - 25);
  const double halfBelow = m == (1u << 23) ? halfAbove / 2 : halfAbove;
  const double lo = d - halfBelow, hi = d + halfAbove;
  const bool endsRound = m % 2 == 0;  // a tie rounds to the even mantissa
  double scale = 1;
  for (int k = 0; k <= 12; ++k, scale *= 10) {
    const double l = lo * scale, h = hi * scale;
    double first = std::ceil(l), last = std::floor(h);
    if (!endsRound) {
      if (first == l) first += 1;
      if (last == h) last -= 1;
    }
    if (first > last) continue;
    const double n = std::clamp(std::nearbyint(d * scale), first, last);
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(n)).ptr;
    const int count = static_cast<int>(end - digits);
    if (value < 0) *out++ = '-';
    if (count > k) {
      out = Put(out, digits, count - k);
      if (k == 0) return out;
      *out++ = '.';
      return Put(out, digits + count - k, k);
    }
    out = Put(out, "0.", 2);
    out = Put(out, '0', k - count);
    return Put(out, digits, count);
  }
  return nullptr;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<int> ParseInt32(std::string_view text) {
  // from_chars takes exactly an optional minus and digits; it must use up
  // the whole text.
  int value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseXsdFloat(std::string_view text) {
  // The usual text: no surrounding space or plus sign, a digit or point
  // first (so not INF or NaN, which from_chars would spell otherwise),
  // within the float range. from_chars takes exactly the schema's form
  // apart from those, so when it uses up the whole text the value is the
  // one the checked reading below gives.
  if (!text.empty()) {
    const char* p = text.data();
    const char* end = p + text.size();
    const char* first = *p == '-' ? p + 1 : p;
    if (first < end && (IsDigit(*first) || *first == '.') && !IsXmlSpace(end[-1])) {
      float value = 0;
      auto r = std::from_chars(p, end, value, std::chars_format::general);
      if (r.ec == std::errc() && r.ptr == end) return value;
    }
  }
  return detail::ParseXsdFloatChecked(text);
}

namespace detail {

std::optional<float> ParseXsdFloatChecked(std::string_view text) {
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

}  // namespace detail

std::optional<bool> ParseBoolText(std::string_view text) {
  text = Trim(text, kAnySpaces);
  if (EqualsNoCase(text, "true")) return true;
  if (EqualsNoCase(text, "false")) return false;
  return std::nullopt;
}

char* FormatFloatRoundTrip(float value, char* out) {
  // The quick path takes no infinity or NaN.
  if (char* end = ShortFixed(value, out)) return end;
  return detail::FormatFloatRoundTripByDigits(value, out);
}

namespace detail {

char* FormatFloatRoundTripByDigits(float value, char* out) {
  if (std::isnan(value)) return Put(out, "NaN", 3);
  if (std::isinf(value)) return value < 0 ? Put(out, "-INF", 4) : Put(out, "INF", 3);
  const Decimal d = Shortest(value);
  if (d.negative) *out++ = '-';
  const int n = d.count;
  if (d.exponent >= -4 && d.exponent <= 8) {
    if (d.exponent < 0) {
      out = Put(out, "0.", 2);
      out = Put(out, '0', -d.exponent - 1);
      return Put(out, d.digits, n);
    }
    if (n <= d.exponent + 1) {
      out = Put(out, d.digits, n);
      return Put(out, '0', d.exponent + 1 - n);
    }
    out = Put(out, d.digits, d.exponent + 1);
    *out++ = '.';
    return Put(out, d.digits + d.exponent + 1, n - d.exponent - 1);
  }
  *out++ = d.digits[0];
  if (n > 1) {
    *out++ = '.';
    out = Put(out, d.digits + 1, n - 1);
  }
  *out++ = 'E';
  *out++ = d.exponent < 0 ? '-' : '+';
  int e = std::abs(d.exponent);
  if (e < 10) *out++ = '0';
  return std::to_chars(out, out + 4, e).ptr;
}

}  // namespace detail

std::string FormatFloatRoundTrip(float value) {
  char buf[kFloatTextMax];
  return std::string(buf, FormatFloatRoundTrip(value, buf));
}

}  // namespace platform
