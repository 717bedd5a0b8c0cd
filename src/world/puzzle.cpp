/*
 * Runs a sliding-block board that keeps its layout twice, as block IDs and as positions. A press
 * on a block reaches MovePuzzle, which swaps it with the gap and then tests the board. IsSolved
 * reads only the IDs and NextToGap only the positions, so both must change together, as
 * SwapWithGap does. Start shuffles with the same legal swaps, so moves can always lead back to the
 * authored layout.
 */
#include "world/puzzle.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace creak {

CREAK_COMPONENT(Puzzle) {
  component.Field("emptyPuzzle", &Puzzle::emptyPuzzle)
      .Required()
      .Note("the gap, one of blocks")
      .Field("blocks", &Puzzle::blocks)
      .Note("every block in home order: index k's home is cell k")
      .Field("SolvedEvent", &Puzzle::SolvedEvent)
      .Note("run once when the board is solved")
      .Field("randomize", &Puzzle::randomize)
      .Note("shuffles at the level start with 500 tries of legal moves")
      .State("activated", &Puzzle::activated)
      .Note("the board is solved")
      .Method("LoadState", &Puzzle::LoadState)
      .Note("runs SolvedEvent again for a board restored solved");
}

CREAK_COMPONENT(PuzzleBlock) {
  component.Field("puzzle", &PuzzleBlock::puzzle)
      .Required()
      .Note("the board")
      .Field("ID", &PuzzleBlock::ID)
      .Min(0)
      .Note("the cell the block stands in (saved); its index in blocks on a solved board")
      .Field("prompt", &PuzzleBlock::prompt)
      .Note("what the probe shows at the block")
      .Method("PuzzleMoveBlock", &PuzzleBlock::PuzzleMoveBlock)
      .Note("slides the block into the gap when it is next to it");
}

bool Puzzle::NextToGap(const PuzzleBlock& block) const {
  const PuzzleBlock* gap = emptyPuzzle.Get();
  if (!gap) return false;
  // Local positions keep the test independent of where the board stands, provided the blocks share
  // one parent.
  platform::Vec3 a = block.transform().localPosition();
  platform::Vec3 b = gap->transform().localPosition();
  double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return dx * dx + dy * dy + dz * dz < kNeighbourDistanceSq;
}

void Puzzle::SwapWithGap(PuzzleBlock& block) {
  PuzzleBlock* gap = emptyPuzzle.Get();
  // The gap lies at distance 0 from itself and can pass NextToGap, so it is turned away here.
  if (!gap || gap == &block) return;
  std::swap(block.ID, gap->ID);
  platform::Vec3 from = block.transform().position();
  block.transform().SetPosition(gap->transform().position());
  gap->transform().SetPosition(from);
}

bool Puzzle::IsSolved() const {
  for (size_t k = 0; k < blocks.size(); ++k) {
    const PuzzleBlock* b = blocks[k].Get();
    // With three blocks, IDs 0, 1, 2 in list order are solved, while 0, 2, 1 fails at k = 1. A
    // missing block keeps the board unsolved.
    if (!b || b->ID != static_cast<int>(k)) return false;
  }
  return true;
}

void Puzzle::FireIfSolved() {
  if (activated || !IsSolved()) return;
  SolvedEvent.Invoke();
  activated = true;
}

void Puzzle::MovePuzzle(PuzzleBlock& block) {
  if (!activated && NextToGap(block)) SwapWithGap(block);
  FireIfSolved();
}

void Puzzle::Start() {
  if (randomize && !IsSolved() && !blocks.empty()) {
    for (int i = 0; i < kShuffleTries; ++i) {
      // A pick that is away from the gap, or is the gap itself, uses up a try without moving
      // anything.
      PuzzleBlock* b = blocks[engine().random().Range(0, static_cast<int>(blocks.size()))].Get();
      if (b && NextToGap(*b)) SwapWithGap(*b);
    }
  }
  FireIfSolved();
}

void Puzzle::LoadState() {
  // FireIfSolved would do nothing here, because the restored activated flag stops it.
  if (activated) SolvedEvent.Invoke();
}

void PuzzleBlock::PuzzleMoveBlock() {
  if (Puzzle* p = puzzle.Get()) p->MovePuzzle(*this);
}

}  // namespace creak
