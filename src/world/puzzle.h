#pragma once
// Puzzle: a sliding-block board. The blocks are children of one board
// object; the gap is itself a block, and `blocks` lists every block in home
// order (index k's home is cell k). Using a block next to the gap swaps the
// two; when every block stands in its home cell the board fires SolvedEvent
// once and takes no more moves. With randomize the board is shuffled at the
// level start by 500 tries of legal moves; a board that starts solved is
// never shuffled. PuzzleBlock: one block; its object carries an
// InteractCallEvent bound to its PuzzleMoveBlock. A block's ID is the cell
// it stands in, which is saved.
// Two cells are neighbours when their local positions (in the board's
// units) are closer than sqrt(0.1) ~ 0.316; non-neighbours must be farther.

#include <string>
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
  std::string prompt = "Slide";  // shown by the probe at the block

  /// Asks the board to slide this block into the gap.
  void PuzzleMoveBlock();
};

}  // namespace creak
