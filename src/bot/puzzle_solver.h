#pragma once
// Fewest slides that solve a square sliding-block board, by breadth-first
// search over its arrangements.

#include <optional>
#include <vector>

namespace creak::bot {

/// `cells[k]`: the cell block k stands in (cell = row * side + column; block
/// k's home is cell k), `gap` the index of the gap's block. The blocks to
/// slide into the gap, in order; empty when the board is solved; nothing
/// when the board is not a square of 2x2 to 4x4 holding each cell once, or
/// cannot be solved. Boards above 3x3 are searched only up to 2 million
/// arrangements (nothing when that is not enough).
std::optional<std::vector<int>> SolveSlidingBoard(const std::vector<int>& cells, int gap);

}  // namespace creak::bot
