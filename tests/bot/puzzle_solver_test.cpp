// The sliding-board search: fewest slides, checked by playing them out.

#include "bot/puzzle_solver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Plays `moves` on `cells` (block k in cell cells[k]; `gap` the gap's
// block): each must be next to the gap. True when every block ends home.
bool PlaysOutSolved(std::vector<int> cells, int gap, const std::vector<int>& moves, int side) {
  for (int k : moves) {
    const int a = cells[k], g = cells[gap];
    if (std::abs(a / side - g / side) + std::abs(a % side - g % side) != 1) return false;
    std::swap(cells[k], cells[gap]);
  }
  for (size_t k = 0; k < cells.size(); ++k)
    if (cells[k] != static_cast<int>(k)) return false;
  return true;
}

TEST(SlidingBoardSolverTest, FindsTheFewestSlidesOrRefuses) {
  struct Case {
    std::string what;
    std::vector<int> cells;
    int gap;
    int fewest;  // slides; -1: refused
  };
  const Case cases[] = {
      {"solved", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, 0},
      {"one slide", {0, 1, 2, 3, 4, 5, 6, 8, 7}, 8, 1},
      {"gap in the middle", {0, 1, 2, 3, 5, 8, 6, 7, 4}, 8, 2},
      // The House's board: twelve slides from solved, twelve back.
      {"a designer's scramble", {1, 3, 2, 6, 0, 7, 8, 5, 4}, 8, 12},
      {"the hardest 3x3 (31 slides)", {8, 3, 6, 5, 4, 1, 2, 0, 7}, 8, 31},
      {"2x2, one slide", {0, 1, 3, 2}, 3, 1},
      {"two blocks swapped: no way", {1, 0, 2, 3, 4, 5, 6, 7, 8}, 8, -1},
      {"a cell twice", {0, 0, 2, 3, 4, 5, 6, 7, 8}, 8, -1},
      {"not a square", {0, 1, 2, 3, 4, 5}, 5, -1},
      {"a cell off the board", {0, 1, 2, 3, 4, 5, 6, 7, 9}, 8, -1},
      {"no such gap", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, -1},
  };
  for (const Case& c : cases) {
    auto moves = creak::bot::SolveSlidingBoard(c.cells, c.gap);
    if (c.fewest == -1) {
      EXPECT_FALSE(moves) << c.what;
      continue;
    }
    ASSERT_TRUE(moves) << c.what;
    EXPECT_EQ(static_cast<int>(moves->size()), c.fewest) << c.what;
    int side = 2;
    while (side * side < static_cast<int>(c.cells.size())) ++side;
    EXPECT_TRUE(PlaysOutSolved(c.cells, c.gap, *moves, side)) << c.what;
  }
}

}  // namespace
