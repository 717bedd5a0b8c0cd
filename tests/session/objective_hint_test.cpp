// The Greybox level's objective line: empty at the start, shown a few
// seconds in, faded, then gone; a pause holds it.

#include "session/objective_hint.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/greybox_level.h"
#include "session/game_controll.h"

namespace creak::testing {
namespace {

// Loads the level and steps a single frame, so the hint's delay still lies ahead. The tests take
// their times from the component, which keeps them valid when the level's delay or fade is
// retuned.
class ObjectiveHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().prefs().OpenInMemory();
    platform::Status s = LoadGreyboxLevel(t.engine());
    ASSERT_TRUE(s.ok()) << s.message();
    t.Step();
  }
  ObjectiveHint& hint() { return *t.Object("objective_text").GetComponent<ObjectiveHint>(); }
  platform::Text& text() { return *t.Object("objective_text").GetComponent<platform::Text>(); }

  TestEngine t;
};

TEST_F(ObjectiveHintTest, TheLineShowsAfterTheStartFadesAndGoes) {
  // Taken before any fade, as the reference for every later alpha check.
  const float fullAlpha = text().alpha();
  const float delay = hint().delay, show = hint().showTime, fade = hint().fadeTime;
  ASSERT_GT(delay + show + fade, 0);
  EXPECT_EQ(text().text, "");
  t.Run(delay + 0.1f);
  EXPECT_EQ(text().text, "Find a way out");
  EXPECT_TRUE(hint().showing());
  EXPECT_FLOAT_EQ(text().alpha(), fullAlpha);
  // With the earlier 0.1 s this lands just past mid-fade: for a 1 s fade, 0.6 of it is gone and a
  // linear fade leaves about 0.4, inside the 0.25 to 0.75 band.
  t.Run(show + fade * 0.5f);
  EXPECT_EQ(text().text, "Find a way out");
  EXPECT_LT(text().alpha(), fullAlpha * 0.75f) << "fading";
  EXPECT_GT(text().alpha(), fullAlpha * 0.25f);
  t.Run(fade * 0.5f + 0.1f);
  EXPECT_EQ(text().text, "");
  EXPECT_FALSE(hint().showing());
  EXPECT_FLOAT_EQ(text().alpha(), fullAlpha) << "the Text is left as it was";
}

TEST_F(ObjectiveHintTest, APauseHoldsTheLine) {
  t.Run(hint().delay + 0.1f);
  GameControll& game = *t.Object("game").GetComponent<GameControll>();
  game.PauseGame();
  // Longer than the line's whole remaining life, so it survives only if its timer stands still.
  t.Run(hint().showTime + hint().fadeTime + 1);
  EXPECT_EQ(text().text, "Find a way out");
  // PauseGame toggles, so this second call resumes.
  game.PauseGame();
  t.Run(hint().showTime + hint().fadeTime + 0.1f);
  EXPECT_EQ(text().text, "");
}

}  // namespace
}  // namespace creak::testing
