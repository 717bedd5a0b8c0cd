// JSON text to Values: nesting is bounded while parsing, values of any
// depth are destroyed without recursion, large objects parse in linear
// time, and integers beyond 64 bits stay numbers that range checks see.

#include "platform/core/value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Value;

// Feeds generated JSON and hand-built trees to Value to probe its limits: depth, size, repeated
// keys and integer range. This helper repeats an opening and a closing text around an inner one,
// so depth 2 with an object opening and 1 inside gives {"k":{"k":1}}. Parse results come back as a
// status whose message is checked along with its failure.
std::string Nested(size_t depth, const char* open = "[", const char* close = "]", const char* inner = "") {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += open;
  s += inner;
  for (size_t i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(ValueTest, NestingIsRefusedBeyondTheLimitWithTheUsualMessage) {
  struct Case {
    const char* what;
    std::string json;
    bool ok;
  };
  const Case cases[] = {
      {"arrays at the limit", Nested(Value::kMaxDepth), true},
      {"arrays one beyond", Nested(Value::kMaxDepth + 1), false},
      {"objects one beyond", Nested(Value::kMaxDepth + 1, "{\"k\":", "}", "1"), false},
      {"a million deep", Nested(1000000), false},
  };
  for (const auto& c : cases) {
    Value v;
    platform::Status s = Value::ParseJson(c.json, v);
    EXPECT_EQ(s.ok(), c.ok) << c.what << ": " << s.message();
    if (!c.ok) {
      // The text spells out 512 while the cases follow kMaxDepth, so a changed limit has to be
      // carried over to this string by hand.
      EXPECT_NE(s.message().find("nested deeper than 512"), std::string::npos) << c.what;
    }
  }
}

TEST(ValueTest, ADeeplyBuiltValueIsDestroyedAndMovedWithoutRecursion) {
  // Far deeper than any stack allows for a recursive destructor.
  Value root = Value::MakeArray();
  Value* at = &root;
  for (int i = 0; i < 1000000; ++i) {
    // Even steps push an object holding an array under k, odd steps push an array. The cursor thus
    // rests on an array each time, as Push needs, and the tree ends 1.5 million levels below the
    // root.
    at->Push(i % 2 ? Value::MakeArray() : Value::MakeObject());
    Value& child = at->AsArray().back();
    if (child.IsObject()) {
      child.Set("k", Value::MakeArray());
      at = &child.AsObject().back().second;
    } else {
      at = &child;
    }
  }
  // The move hands over the whole tree, and the next assignment has to free it.
  Value moved = std::move(root);
  moved = Value(1);  // the old tree goes here
  EXPECT_EQ(moved.AsInt(), 1);
}

TEST(ValueTest, LargeObjectsParseAndStillRefuseARepeatedKey) {
  std::string json = "{";
  for (int i = 0; i < 50000; ++i)
    json += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  Value v;
  ASSERT_TRUE(Value::ParseJson(json + "}", v).ok());
  EXPECT_EQ(v.Size(), 50000u);
  // The first, an early and the last key, so a repeat is found wherever the original stands.
  // Comparing each new key with all earlier ones would take about 1.25 billion comparisons for
  // 50000 keys.
  for (const char* repeated : {"k0", "k12", "k49999"}) {
    platform::Status s = Value::ParseJson(json + ",\"" + repeated + "\":1}", v);
    EXPECT_FALSE(s.ok()) << repeated;
    EXPECT_NE(s.message().find(std::string("duplicate key \"") + repeated + "\""), std::string::npos)
        << s.message();
  }
}

TEST(ValueTest, IntegersKeepTheirValueOrBecomeNumbersNeverWrap) {
  struct Case {
    const char* json;
    Value::Type type;
    double value;
  };
  // The first two rows are the ends of the 64-bit range, the third lies beyond it. As a double
  // 9223372036854775807 rounds to 2^63, so the type column is what tells a kept integer from a
  // rounded number.
  const Case cases[] = {
      {"9223372036854775807", Value::Type::Int, 9223372036854775807.0},
      {"-9223372036854775808", Value::Type::Int, -9223372036854775808.0},
      {"18446744073709551615", Value::Type::Number, 18446744073709551615.0},
      {"1e300", Value::Type::Number, 1e300},
  };
  for (const auto& c : cases) {
    Value v;
    ASSERT_TRUE(Value::ParseJson(c.json, v).ok()) << c.json;
    EXPECT_EQ(v.type(), c.type) << c.json;
    EXPECT_EQ(v.AsNumber(), c.value) << c.json;
  }
  // Truncation to a 64-bit integer saturates instead of overflowing.
  EXPECT_EQ(Value(1e300).AsInt(), INT64_MAX);
  EXPECT_EQ(Value(-1e300).AsInt(), INT64_MIN);
}

}  // namespace
