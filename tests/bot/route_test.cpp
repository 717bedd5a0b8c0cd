// Reading a level's route from its settings.

#include "bot/route.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/value.h"

namespace {

platform::Value Settings(const std::string& json) {
  platform::Value v;
  // A parse failure is recorded but does not stop the test, since the fatal ASSERT macros cannot
  // be used in a function that returns a value.
  EXPECT_TRUE(platform::Value::ParseJson(json, v).ok()) << json;
  return v;
}

TEST(RouteTest, StepsAreReadInOrderAndBadOnesNamed) {
  std::vector<creak::bot::RouteStep> steps;
  ASSERT_TRUE(
      creak::bot::ReadRoute(
          Settings(R"({"route": ["take key/a", "use door", "open door", "solve board", "exit out"]})"), steps)
          .ok());
  // Fatal, because the checks below index up to steps[4].
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].verb, creak::bot::StepVerb::Take);
  EXPECT_EQ(steps[0].target, "key/a");
  EXPECT_EQ(steps[3].verb, creak::bot::StepVerb::Solve);
  EXPECT_EQ(steps[4].text, "exit out");

  struct Case {
    std::string settings, mention;
  };
  // Messages count the steps from 0: the 3 after "take key" is step 1.
  const Case bad[] = {
      {R"({})", "no route"},
      {R"({"route": []})", "no route"},
      {R"({"route": "take key"})", "no route"},
      {R"({"route": ["take key", 3]})", "route step 1 is not a text"},
      {R"({"route": ["jump key"]})", "unknown verb \"jump\""},
      {R"({"route": ["take"]})", "names no object"},
      {R"({"route": ["take key now"]})", "more than a verb and an id"},
  };
  for (const Case& c : bad) {
    // One leftover step goes in, so the empty check below proves that a failed read clears the
    // list, also when an earlier entry was good, as in "take key", 3.
    steps.assign(1, {});
    platform::Status s = creak::bot::ReadRoute(Settings(c.settings), steps);
    EXPECT_FALSE(s.ok()) << c.settings;
    EXPECT_NE(s.message().find(c.mention), std::string::npos) << c.settings << " -> " << s.message();
    EXPECT_TRUE(steps.empty()) << c.settings;
  }
}

}  // namespace
