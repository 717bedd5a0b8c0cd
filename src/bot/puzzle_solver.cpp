/*
 * Searches outward from the given board one slide at a time, so the solved arrangement is first
 * met by a shortest way. Each arrangement is a 64-bit key into one map that serves as both visited
 * set and trail: it holds the arrangement before and the block slid, and the answer is read back
 * along it from the goal.
 */
#include "bot/puzzle_solver.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace creak::bot {

namespace {

constexpr size_t kMaxArrangements = 2'000'000;

// An arrangement packed 4 bits a block: block k's cell in bits 4k..4k+3.
using Packed = uint64_t;

int CellOf(Packed p, int k) { return static_cast<int>((p >> (4 * k)) & 0xF); }
Packed WithCell(Packed p, int k, int cell) {
  return (p & ~(Packed{0xF} << (4 * k))) | (static_cast<Packed>(cell) << (4 * k));
}

}  // namespace

std::optional<std::vector<int>> SolveSlidingBoard(const std::vector<int>& cells, int gap) {
  const int n = static_cast<int>(cells.size());
  int side = 0;
  while (side * side < n) ++side;
  // Sixteen cells of 4 bits fill a Packed exactly, so a side of 4 is the largest that fits.
  if (side * side != n || side < 2 || side > 4 || gap < 0 || gap >= n) return std::nullopt;
  std::vector<bool> seenCell(n, false);
  Packed start = 0, goal = 0;
  for (int k = 0; k < n; ++k) {
    if (cells[k] < 0 || cells[k] >= n || seenCell[cells[k]]) return std::nullopt;
    seenCell[cells[k]] = true;
    start = WithCell(start, k, cells[k]);
    goal = WithCell(goal, k, k);
  }
  if (start == goal) return std::vector<int>{};
  // Each arrangement reached, with the block slid to reach it and the one before.
  struct Back {
    Packed from;
    int block;
  };
  std::unordered_map<Packed, Back> back;
  // A 3x3 board can reach half of its 9! arrangements, 181,440, which fit without a rehash.
  back.reserve(side <= 3 ? 200'000 : kMaxArrangements);
  back.emplace(start, Back{start, -1});
  std::vector<Packed> frontier{start}, next;
  // Which block stands in each cell, rebuilt per arrangement.
  std::vector<int> at(n);
  // On an unsolvable board the frontier runs empty once all reachable arrangements are in the map.
  while (!frontier.empty() && !back.count(goal)) {
    next.clear();
    for (Packed p : frontier) {
      for (int k = 0; k < n; ++k) at[CellOf(p, k)] = k;
      const int g = CellOf(p, gap);
      const int gr = g / side, gc = g % side;
      const int around[4][2] = {{gr - 1, gc}, {gr + 1, gc}, {gr, gc - 1}, {gr, gc + 1}};
      for (const auto& rc : around) {
        if (rc[0] < 0 || rc[0] >= side || rc[1] < 0 || rc[1] >= side) continue;
        const int cell = rc[0] * side + rc[1];
        const int k = at[cell];
        // A slide swaps two cells: with the gap in cell 3 of a 2x2 board, the block in cell 1 goes
        // to 3 and the gap to 1.
        Packed q = WithCell(WithCell(p, k, g), gap, cell);
        if (back.count(q)) continue;
        if (back.size() >= kMaxArrangements) return std::nullopt;
        back.emplace(q, Back{p, k});
        next.push_back(q);
      }
    }
    frontier.swap(next);
  }
  auto found = back.find(goal);
  if (found == back.end()) return std::nullopt;
  std::vector<int> moves;
  for (Packed p = goal; p != start;) {
    const Back& b = back.at(p);
    moves.push_back(b.block);
    p = b.from;
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace creak::bot
