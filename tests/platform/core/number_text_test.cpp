// Numbers and booleans as text: the exact forms read and written, the
// round trip of awkward floats, and independence from the process locale.

#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/number_text_internal.h"

namespace {

using platform::FormatFloatRoundTrip;
using platform::ParseBoolText;
using platform::ParseInt32;
using platform::ParseXsdFloat;

// Checks numbers and booleans against their text in both directions, with tables of exact forms
// and with sweeps that compare two implementations. The pairs in kFloats are written and read back
// by ExpectFloatsRoundTrip, once in the locale the process runs in and once under a decimal comma
// locale, so that a dependence on the locale would show. The sweeps hold the quick float reader
// and writer to their counterparts in platform::detail.
struct FloatCase {
  float value;
  const char* text;
};

// Awkward floats and the text each must be written as.
const FloatCase kFloats[] = {
    {0.1f, "0.1"},
    {1e-7f, "1E-07"},
    {3.4028235e38f, "3.4028235E+38"},
    {std::numeric_limits<float>::denorm_min(), "1E-45"},
    {-0.0f, "-0"},
    {0.0f, "0"},
    {16777216.0f, "16777216"},
    {16777218.0f, "16777218"},
    {0.0001f, "0.0001"},
    {1e-5f, "1E-05"},
    {100000000.0f, "100000000"},
    {1e9f, "1E+09"},
    {123456789.0f, "123456790"},
    {-2.5f, "-2.5"},
    {359.99997f, "359.99997"},
    {1.17549435e-38f, "1.1754944E-38"},
    {std::numeric_limits<float>::infinity(), "INF"},
    {-std::numeric_limits<float>::infinity(), "-INF"},
};

void ExpectFloatsRoundTrip() {
  for (const FloatCase& c : kFloats) {
    SCOPED_TRACE(c.text);
    std::string text = FormatFloatRoundTrip(c.value);
    // The text is the shortest that reads back to the same float, not its exact value:
    // 123456789.0f is stored as 123456792 and written as 123456790.
    EXPECT_EQ(text, c.text);
    std::optional<float> back = ParseXsdFloat(text);
    ASSERT_TRUE(back.has_value());
    // Compares bits because == would accept 0 for -0. NaN is not in the table, as its bits need
    // not survive the trip; it is checked separately below.
    EXPECT_EQ(std::memcmp(&*back, &c.value, sizeof(float)), 0) << "read back as " << *back;
  }
  EXPECT_EQ(FormatFloatRoundTrip(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_TRUE(std::isnan(*ParseXsdFloat("NaN")));
}

TEST(NumberTextTest, AwkwardFloatsAreWrittenShortestAndReadBackExactly) { ExpectFloatsRoundTrip(); }

TEST(NumberTextTest, ADecimalCommaLocaleChangesNothing) {
  const char* wanted = "de_DE.UTF-8";
  // Copied into a string, since a later setlocale call may overwrite the text the pointer refers
  // to.
  std::string before = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, wanted)) {
    // On CI a missing locale is a failure, so the test cannot drop out unnoticed there; elsewhere
    // it is skipped.
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
      FAIL() << "locale " << wanted << " is missing (scripts/test.sh makes it)";
    GTEST_SKIP() << "locale " << wanted << " is not installed; scripts/test.sh generates it";
  }
  // Without a decimal comma in force the checks below would pass and prove nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale should use a decimal comma";
  ExpectFloatsRoundTrip();
  EXPECT_EQ(ParseXsdFloat("1,5"), std::nullopt);
  EXPECT_EQ(ParseXsdFloat("1.5"), 1.5f);
  // The locale belongs to the whole process, so it is put back for the tests that run afterwards.
  std::setlocale(LC_ALL, before.c_str());
}

TEST(NumberTextTest, FloatReaderTakesExactlyTheSchemaForms) {
  struct Case {
    const char* text;
    std::optional<float> want;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Too large a number is not a refusal but infinity, and too small a one is zero; "0e999999"
  // stays zero whatever its exponent. Space, tab, CR and LF are trimmed at the ends, but a
  // vertical tab is not, and INF is taken in capitals only.
  const Case cases[] = {
      {"1", 1.0f},
      {"-1.5", -1.5f},
      {"+2", 2.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1e3", 1000.0f},
      {"1E+3", 1000.0f},
      {"2.5E-1", 0.25f},
      {" 7 ", 7.0f},
      {"\n\t8\r\n", 8.0f},
      {"INF", inf},
      {"+INF", inf},
      {"-INF", -inf},
      {"1e39", inf},
      {"-1e39", -inf},
      {"1e-50", 0.0f},
      {"0e999999", 0.0f},
      {"1e999999", inf},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1,5", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"Infinity", std::nullopt},
      {"nan", std::nullopt},
      {"-NaN", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1 2", std::nullopt},
      {"--1", std::nullopt},
      {"1f", std::nullopt},
      {"\v1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseXsdFloat(c.text), c.want);
  }
  // The sign survives underflow. It needs signbit, because -0 compares equal to 0.
  EXPECT_TRUE(std::signbit(*ParseXsdFloat("-1e-50")));
}

// The quick reading of the usual texts answers as the reading that checks
// the form first, on every text of up to four characters from the letters
// that matter, and on the written form of floats across the range.
TEST(NumberTextTest, QuickFloatReadingAgreesWithTheCheckedOne) {
  const std::string letters = "01.-+eE9 In";
  auto same = [](std::string_view text) {
    std::optional<float> quick = ParseXsdFloat(text);
    std::optional<float> checked = platform::detail::ParseXsdFloatChecked(text);
    if (quick.has_value() != checked.has_value()) return false;
    if (!quick) return true;
    // The bit comparison tells -0 from 0; two NaNs agree whatever their bits.
    return std::memcmp(&*quick, &*checked, sizeof(float)) == 0 ||
           (std::isnan(*quick) && std::isnan(*checked));
  };
  std::string text;
  for (size_t length = 0; length <= 4; ++length) {
    size_t combinations = 1;
    for (size_t i = 0; i < length; ++i) combinations *= letters.size();
    for (size_t n = 0; n < combinations; ++n) {
      text.clear();
      // Reads n as a number in base 11, the count of letters, lowest digit first. For length 2, n
      // = 13 gives digits 2 and 1, which is ".1". Length 4 has 14641 such texts.
      for (size_t i = 0, k = n; i < length; ++i, k /= letters.size()) text += letters[k % letters.size()];
      ASSERT_TRUE(same(text)) << "\"" << text << "\"";
    }
  }
  for (const char* t : {"3.4028236E+38", "-1e-46", "123456789012345678901234567890", "1e-45", ".5e-3", "-.5",
                        "5.", "0.000000000000000000000000000000000000000000001", "1e+38", "1e2147483648"})
    EXPECT_TRUE(same(t)) << t;
  // The bound is the bit pattern of negative infinity, so the sweep covers positive floats,
  // infinity and NaN patterns, then negative finite floats. The odd step varies the low bits as
  // well as the high ones.
  for (uint32_t bits = 0; bits < 0xFF800000u; bits += 0x10001u) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    std::string written = FormatFloatRoundTrip(v);
    ASSERT_TRUE(same(written)) << written;
  }
}

// The quick writing of floats between 2^-10 and 2^23 writes what the
// writing from std::to_chars's shortest digits writes, across that range
// and at its edges, powers of two and ties.
TEST(NumberTextTest, QuickFloatWritingAgreesWithTheWritingByDigits) {
  auto same = [](float v) {
    char quick[platform::kFloatTextMax], plain[platform::kFloatTextMax];
    // The writer returns the end of what it wrote, so the length is that pointer minus the start
    // of the buffer.
    std::string_view a(quick, static_cast<size_t>(FormatFloatRoundTrip(v, quick) - quick));
    std::string_view b(plain,
                       static_cast<size_t>(platform::detail::FormatFloatRoundTripByDigits(v, plain) - plain));
    return a == b;
  };
  auto bits = [](uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
  };
  const uint32_t from = 0x3A800000u, to = 0x4B000000u;  // 2^-10 to 2^23
  // Starts and ends 300 floats outside the quick range, so the change from one way of writing to
  // the other is covered at both edges.
  for (uint32_t b = from - 300; b < to + 300; b += 0x3FFu) {
    ASSERT_TRUE(same(bits(b))) << bits(b);
    ASSERT_TRUE(same(-bits(b))) << -bits(b);
  }
  // Adding 0x800000 raises the exponent by one, so e visits the 34 powers of two from 2^-10 to
  // 2^23, and the inner loop the floats next to each, where the spacing changes.
  for (uint32_t e = from; e <= to; e += 0x800000u)
    for (uint32_t b = e - 64; b < e + 64; ++b) ASSERT_TRUE(same(bits(b))) << bits(b);
  for (float v : {0.1f, 0.5f, 33.0f, 359.99997f, 12.1f, 0.3f, 1e-3f, 8388607.5f, 4194304.5f, 1234.5678f})
    EXPECT_TRUE(same(v)) << v;
}

TEST(NumberTextTest, IntegersAreAnOptionalMinusAndDigitsWithin32Bits) {
  struct Case {
    const char* text;
    std::optional<int> want;
  };
  // Stricter than the float reader: a plus sign or a surrounding space is refused, though leading
  // zeros are fine. The minimum is accepted although its digits alone, 2147483648, exceed the
  // largest int, so they cannot be gathered in a positive int first.
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"42", 42},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1.0", std::nullopt},
      {"1e2", std::nullopt},
      {"0x1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseInt32(c.text), c.want);
  }
}

TEST(NumberTextTest, BooleansAreTrueOrFalseInAnyCaseNeverDigits) {
  struct Case {
    const char* text;
    std::optional<bool> want;
  };
  // Case and surrounding whitespace are ignored, but the rest must be the whole word: "tru" and
  // "true false" are refused.
  const Case cases[] = {
      {"true", true},        {"false", false},    {"True", true},        {"FALSE", false},
      {"  tRuE\n", true},    {"\tfalse ", false}, {"1", std::nullopt},   {"0", std::nullopt},
      {"yes", std::nullopt}, {"", std::nullopt},  {"tru", std::nullopt}, {"true false", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseBoolText(c.text), c.want);
  }
  EXPECT_STREQ(platform::FormatBoolText(true), "true");
  EXPECT_STREQ(platform::FormatBoolText(false), "false");
}

}  // namespace
