// The one check every number from outside passes: finite, within its
// type's range, within the reader's range; refusals say what was found.

#include "platform/core/number_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/value.h"

namespace {

using platform::Value;

// Runs tables of values inside, at and beyond the limits through the two readers of Value, then
// strings through ParseFiniteFloat. The readers return a Status and write their target only on
// success; the tables prove this by presetting it to -7, which no case expects as a result. The
// text parser has no target and answers a refusal with an empty optional.
TEST(NumberCheckTest, FloatsAreFiniteAndWithinTheFloatRange) {
  constexpr float kMax = std::numeric_limits<float>::max();
  struct Case {
    Value v;
    bool ok;
    float want;
  };
  // As a double, 3.4028235e38 lies slightly above the largest float, so a plain comparison with
  // kMax would refuse it; it has to be accepted because it rounds to kMax. 1e39 is too large for
  // that.
  const Case cases[] = {
      {Value(0.5), true, 0.5f},
      {Value(3), true, 3.0f},
      {Value(static_cast<double>(kMax)), true, kMax},
      {Value(3.4028235e38), true, kMax},  // the largest float's own round-trip text
      {Value(-3.4028235e38), true, -kMax},
      {Value(1e39), false, 0},
      {Value(-1e39), false, 0},
      {Value(1e300), false, 0},
      {Value(std::numeric_limits<double>::infinity()), false, 0},
      {Value(std::nan("")), false, 0},
      {Value("1"), false, 0},
      {Value(), false, 0},
  };
  for (const auto& c : cases) {
    float out = -7;
    platform::Status s = platform::ReadFiniteFloat(c.v, out);
    EXPECT_EQ(s.ok(), c.ok) << c.v.ToJson() << ": " << s.message();
    EXPECT_EQ(out, c.ok ? c.want : -7) << c.v.ToJson() << " (a refused read leaves the target alone)";
  }
  float out = 0;
  platform::Status s = platform::ReadFiniteFloat(Value(1e39), out);
  EXPECT_NE(s.message().find("1e+39"), std::string::npos) << s.message();
  // The bounds of the range are inclusive: 2 is outside {0, 1}, while 1 itself passes.
  EXPECT_FALSE(platform::ReadFiniteFloat(Value(2), out, {0, 1}).ok());
  EXPECT_TRUE(platform::ReadFiniteFloat(Value(1), out, {0, 1}).ok());
}

TEST(NumberCheckTest, IntegersAreWholeAndWithin32Bits) {
  struct Case {
    Value v;
    bool ok;
    int want;
  };
  // A double counts as an integer when it is whole, so 3.0 passes and 2.5 does not. A boolean is
  // refused rather than read as 1.
  const Case cases[] = {
      {Value(int64_t{2147483647}), true, 2147483647},
      {Value(int64_t{-2147483648LL}), true, -2147483647 - 1},
      {Value(3.0), true, 3},
      {Value(int64_t{2147483648LL}), false, 0},
      {Value(int64_t{9223372036854775807LL}), false, 0},
      {Value(1e300), false, 0},
      {Value(2.5), false, 0},
      {Value(std::nan("")), false, 0},
      {Value(true), false, 0},
  };
  for (const auto& c : cases) {
    int out = -7;
    platform::Status s = platform::ReadInt32(c.v, out);
    EXPECT_EQ(s.ok(), c.ok) << c.v.ToJson() << ": " << s.message();
    EXPECT_EQ(out, c.ok ? c.want : -7) << c.v.ToJson();
  }
}

TEST(NumberCheckTest, TextReadsOnlyAsAFiniteFloat) {
  EXPECT_EQ(platform::ParseFiniteFloat("0.25"), 0.25f);
  EXPECT_EQ(platform::ParseFiniteFloat("3.4028235E+38"), std::numeric_limits<float>::max());
  // ParseXsdFloat reads "INF" and "1e39" as infinity; here both are refused.
  for (const char* bad : {"1e39", "INF", "-INF", "NaN", "inf", "", "1,5", "0x10"})
    EXPECT_FALSE(platform::ParseFiniteFloat(bad).has_value()) << bad;
}

}  // namespace
