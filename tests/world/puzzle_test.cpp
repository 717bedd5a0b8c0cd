// The sliding-block puzzle: only a block next to the gap moves, the move
// that completes the board fires its event once, and the level-start
// shuffle keeps every block where its id says.

#include "world/puzzle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "world/world_fixture.h"

namespace creak::testing {
namespace {

using platform::Vec3;

// Cells of a 2 x 2 board, 0.3 apart in the board's units (diagonal 0.42).
const Vec3 kCell[4] = {{0, 0, 0}, {0.3f, 0, 0}, {0, 0.3f, 0}, {0.3f, 0.3f, 0}};

// Blocks b0..b3 in home order, b3 the gap; `at[k]` is the cell block k
// stands in (its ID).
std::string Board(const int (&at)[4], bool randomize) {
  std::string s = R"({"scene": "Puzzle", "objects": [
    {"id": "counter", "components": [{"type": "CallCounter"}]},
    {"id": "board", "position": [2, 1, 3], "components": [
      {"type": "Puzzle", "emptyPuzzle": {"object": "b3"}, "randomize": )" +
                  std::string(randomize ? "true" : "false") + R"(,
       "blocks": [{"object": "b0"}, {"object": "b1"}, {"object": "b2"}, {"object": "b3"}],
       "SolvedEvent": [{"object": "counter", "component": "CallCounter", "method": "Hit"}]}]})";
  for (int k = 0; k < 4; ++k) {
    const Vec3 p = kCell[at[k]];
    s += R"(, {"id": "b)" + std::to_string(k) + R"(", "parent": "board", "position": [)" +
         std::to_string(p.x) + ", " + std::to_string(p.y) + R"(, 0], "components": [
      {"type": "PuzzleBlock", "puzzle": {"object": "board"}, "ID": )" +
         std::to_string(at[k]) + "}]}";
  }
  return s + "]}";
}

class PuzzleTest : public ::testing::Test {
 protected:
  void SetUp() override { CallCounter::Register(); }
  void Load(const int (&at)[4], bool randomize = false) {
    t.Load(Board(at, randomize));
    t.Step();
  }
  PuzzleBlock& block(int k) { return *t.Object("b" + std::to_string(k)).GetComponent<PuzzleBlock>(); }
  Puzzle& puzzle() { return *t.Object("board").GetComponent<Puzzle>(); }
  int Calls() { return t.Object("counter").GetComponent<CallCounter>()->calls; }
  Vec3 Pos(int k) { return t.Object("b" + std::to_string(k)).transform().localPosition(); }
  /// Every block stands in the cell its ID names.
  void ExpectConsistent() {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      ASSERT_GE(block(k).ID, 0);
      ASSERT_LT(block(k).ID, 4);
      EXPECT_LT(Distance(Pos(k), kCell[block(k).ID]), 1e-5f);
    }
  }
  TestEngine t;
};

TEST_F(PuzzleTest, OnlyNeighboursOfTheGapMoveAndTheLastMoveFiresOnce) {
  Load({0, 1, 3, 2});  // b2 and the gap have changed places
  EXPECT_FALSE(puzzle().activated);
  EXPECT_EQ(Calls(), 0);

  block(3).PuzzleMoveBlock();  // the gap itself: nothing changes
  block(1).PuzzleMoveBlock();  // diagonal to the gap: refused
  EXPECT_EQ(block(1).ID, 1);
  EXPECT_EQ(block(3).ID, 2);
  ExpectConsistent();

  block(0).PuzzleMoveBlock();  // below the gap: slides up
  EXPECT_EQ(block(0).ID, 2);
  EXPECT_EQ(block(3).ID, 0);
  ExpectConsistent();
  block(0).PuzzleMoveBlock();  // and back
  EXPECT_EQ(Calls(), 0);

  const Vec3 gapWorld = t.Object("b3").transform().position();
  block(2).PuzzleMoveBlock();  // home: solved
  EXPECT_LT(Distance(t.Object("b2").transform().position(), gapWorld), 1e-5f);
  EXPECT_TRUE(puzzle().IsSolved());
  EXPECT_TRUE(puzzle().activated);
  EXPECT_EQ(Calls(), 1);

  block(2).PuzzleMoveBlock();  // solved boards take no more moves
  block(1).PuzzleMoveBlock();
  EXPECT_EQ(block(2).ID, 2);
  EXPECT_EQ(Calls(), 1);
  ExpectConsistent();
}

TEST_F(PuzzleTest, LevelStartShufflesOnlyAnUnsolvedBoardAndFiresForASolvedOne) {
  struct Case {
    const char* name;
    int at[4];
    bool randomize;
    int calls;
  };
  const Case cases[] = {
      {"solved, kept", {0, 1, 2, 3}, false, 1},
      {"solved, never shuffled", {0, 1, 2, 3}, true, 1},
      {"unsolved, kept", {0, 1, 3, 2}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.at, c.randomize);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(puzzle().activated, c.calls == 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(block(k).ID, c.at[k]);
    ExpectConsistent();
  }
}

TEST_F(PuzzleTest, ShuffleIsLegalMovesAndRepeatsForASeed) {
  std::string layouts[2];
  for (std::string& layout : layouts) {
    t->random().Seed(7);
    Load({1, 0, 2, 3}, true);  // two blocks swapped: not reachable by sliding, stays unsolvable
    ExpectConsistent();
    for (int k = 0; k < 4; ++k) layout += std::to_string(block(k).ID);
    EXPECT_EQ(Calls(), 0);
  }
  EXPECT_EQ(layouts[0], layouts[1]);
  EXPECT_NE(layouts[0], "1023") << "500 tries moved nothing";
}

TEST_F(PuzzleTest, RestoredSolvedBoardFiresAgainOnLoadState) {
  Load({0, 1, 3, 2});
  puzzle().LoadState();
  EXPECT_EQ(Calls(), 0);
  puzzle().activated = true;
  puzzle().LoadState();
  EXPECT_EQ(Calls(), 1);
}

}  // namespace
}  // namespace creak::testing
