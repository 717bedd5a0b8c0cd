#pragma once
// Puzzle: a sliding-block board. The blocks are children of one board
// object; the gap is itself a block. Using a block next to the gap swaps the
// two; when every block stands in its home cell the board fires SolvedEvent
// once and takes no more moves. PuzzleBlock: one block; its object carries
// an InteractCallEvent bound to its PuzzleMoveBlock.
//
// Puzzle designer fields:
//   emptyPuzzle  PuzzleBlock    the gap (one of `blocks`); required
//   blocks       [PuzzleBlock]  every block in home order: index k's home is cell k
//   SolvedEvent  event list     run once when the board is solved ([])
//   randomize    bool           shuffle at the level start with 500 tries of
//                               legal moves (false); a board that starts
//                               solved is never shuffled
// Run-time state: activated, solved (not saved).
// Two cells are neighbours when their local positions (in the board's
// units) are closer than sqrt(0.1) ~ 0.316; non-neighbours must be farther.
//
// PuzzleBlock designer fields:
//   puzzle  Puzzle  the board; required
//   ID      int     the cell the block stands in (saved); its index in
//                   `blocks` on a solved board

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/handle.h"

namespace creak {

class PuzzleBlock;

class Puzzle : public platform::Component {
 public:
  static constexpr int kShuffleTries = 500;
  static constexpr double kNeighbourDistanceSq = 0.1;

  platform::Ref<PuzzleBlock> emptyPuzzle;
  std::vector<platform::Ref<PuzzleBlock>> blocks;
  platform::EventList SolvedEvent;
  bool randomize = false;
  bool activated = false;

  /// Slides `block` into the gap if it is next to it and the board is not
  /// solved; fires SolvedEvent when this completes the board.
  void MovePuzzle(PuzzleBlock& block);
  /// Every block stands in its home cell.
  bool IsSolved() const;
  /// Runs SolvedEvent again for a board restored solved.
  void LoadState();

  void Start() override;

 private:
  bool NextToGap(const PuzzleBlock& block) const;
  void SwapWithGap(PuzzleBlock& block);
  void FireIfSolved();
};

class PuzzleBlock : public platform::Component {
 public:
  platform::Ref<Puzzle> puzzle;
  int ID = 0;

  /// Asks the board to slide this block into the gap.
  void PuzzleMoveBlock();
};

}  // namespace creak
