// Input scripts: what the runner accepts it records so that it replays to
// the same event; what it cannot record it refuses; scripts are bounded.

#include "app/input_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Feeds lines to ParseInputScript and checks the events that come back, or a telling piece of the
// refusal, so that a line refused for the wrong reason fails too. The recording test closes a
// loop: FormatInputEvent turns a parsed event into text, which is parsed again and compared field
// by field. Floats are compared by their bytes, because == takes 0 and -0 for equal and would hide
// a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(InputScriptTest, EveryAcceptedInputRecordsAsALineThatReplaysBitForBit) {
  // The axis values sit where printing loses most easily: 0.1 has no exact binary form, -0 has
  // only its sign, and then come the largest finite float, the smallest normal one and 1e-45,
  // which rounds to the smallest subnormal.
  const char* lines[] = {
      "0 axis Vertical 0.1",
      "0 axis Vertical -0",
      "0 axis Vertical 3.4028235e38",
      "0 axis Vertical 1.17549435e-38",
      "0 axis Vertical 1e-45",
      "0 axis \"Mouse\rX\" 0.5",  // a carriage return inside quotes stays in the name
      "0 press \"a # b\"",
      "0 press \"\"",
      "0 pointer down 0.1 1e7 2147483647",
  };
  for (const char* line : lines) {
    std::vector<creak::ScriptEvent> first, again;
    ASSERT_TRUE(creak::ParseInputScript(line, first).ok()) << line;
    ASSERT_EQ(first.size(), 1u) << line;
    // The formatted text carries no time, so one is put in front to make it a whole script line.
    std::string recorded = "0 " + creak::FormatInputEvent(first[0].input);
    ASSERT_TRUE(creak::ParseInputScript(recorded, again).ok()) << recorded;
    ASSERT_EQ(again.size(), 1u) << recorded;
    const auto &a = first[0].input, &b = again[0].input;
    EXPECT_EQ(a.kind, b.kind) << recorded;
    EXPECT_EQ(a.name, b.name) << recorded;
    EXPECT_TRUE(SameBits(a.value, b.value)) << recorded;
    EXPECT_TRUE(SameBits(a.position.x, b.position.x) && SameBits(a.position.y, b.position.y)) << recorded;
    EXPECT_EQ(a.finger, b.finger) << recorded;
  }
}

TEST(InputScriptTest, NumbersThatCannotBeRecordedAreRefused) {
  struct Case {
    const char* line;
    const char* mention;
  };
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38. 2147483648 is one
  // past the largest 32-bit int, and 4294967295 would turn into -1 if it were cut to 32 bits.
  const Case cases[] = {
      {"0 axis Vertical 1e39", "finite"},
      {"0 axis Vertical -1e39", "finite"},
      {"0 axis Vertical inf", "finite"},
      {"0 axis Vertical nan", "finite"},
      {"0 pointer down 1e39 0", "finite"},
      {"0 pointer down 0 0 4294967295", "2147483647"},
      {"0 pointer down 0 0 2147483648", "2147483647"},
      {"1e400 press Interact", "time"},
  };
  for (const auto& c : cases) {
    std::vector<creak::ScriptEvent> events;
    platform::Status s = creak::ParseInputScript(c.line, events);
    ASSERT_FALSE(s.ok()) << c.line;
    EXPECT_NE(s.message().find(c.mention), std::string::npos) << c.line << ": " << s.message();
  }
}

TEST(InputScriptTest, AScriptAboveTheLimitIsRefusedUnread) {
  // One byte over the limit and nothing but line ends, so no word in the text can be the cause of
  // the refusal.
  std::string big(creak::kMaxInputScriptBytes + 1, '\n');
  std::vector<creak::ScriptEvent> events;
  platform::Status s = creak::ParseInputScript(big, events);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find("at most 67108864"), std::string::npos) << s.message();
}

TEST(InputScriptTest, ErrorsQuoteAndCutTheWordTheyShow) {
  std::vector<creak::ScriptEvent> events;
  // Escape followed by [2J clears a terminal, so the raw byte must not reach the message, and the
  // 1000 letters must be cut for it to stay under 200.
  platform::Status s = creak::ParseInputScript("0 \"\x1b[2J" + std::string(1000, 'v') + "\"\n", events);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message().find('\x1b'), std::string::npos) << s.message();
  EXPECT_LT(s.message().size(), 200u) << s.message();
}

TEST(InputScriptTest, AScreenshotTakesAFileAndAnOptionalViewpoint) {
  struct Case {
    const char* line;
    bool ok;
    const char* file;
    const char* view;
  };
  for (Case c :
       {Case{"1 screenshot shot.png", true, "shot.png", ""},
        Case{"1 screenshot \"a b.png\" view_kitchen", true, "a b.png", "view_kitchen"},
        Case{"1 screenshot", false, "", ""}, Case{"1 screenshot a.png view_hall extra", false, "", ""}}) {
    SCOPED_TRACE(c.line);
    std::vector<creak::ScriptEvent> events;
    platform::Status s = creak::ParseInputScript(c.line, events);
    ASSERT_EQ(s.ok(), c.ok) << s.message();
    if (!c.ok) {
      // Too few and too many words both have to be answered with the form of the command, which
      // names VIEW_ID.
      EXPECT_NE(s.message().find("VIEW_ID"), std::string::npos) << s.message();
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].verb, creak::ScriptEvent::Verb::Screenshot);
    EXPECT_EQ(events[0].target, c.file);
    EXPECT_EQ(events[0].view, c.view);
  }
}

}  // namespace
