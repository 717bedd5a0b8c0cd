#include "world/puzzle.h"

#include "platform/core/component_declaration.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace creak {

CREAK_COMPONENT(Puzzle) {
  component
      .Field("emptyPuzzle", &Puzzle::emptyPuzzle)
      .Required()
      .Field("blocks", &Puzzle::blocks)
      .Field("SolvedEvent", &Puzzle::SolvedEvent)
      .Field("randomize", &Puzzle::randomize)
      .State("activated", &Puzzle::activated)
      .Method("LoadState", &Puzzle::LoadState);
}

CREAK_COMPONENT(PuzzleBlock) {
  component
      .Field("puzzle", &PuzzleBlock::puzzle)
      .Required()
      .Field("ID", &PuzzleBlock::ID)
      .Method("PuzzleMoveBlock", &PuzzleBlock::PuzzleMoveBlock);
}

bool Puzzle::NextToGap(const PuzzleBlock& block) const {
  const PuzzleBlock* gap = emptyPuzzle.Get();
  if (!gap) return false;
  platform::Vec3 a = block.transform().localPosition();
  platform::Vec3 b = gap->transform().localPosition();
  double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return dx * dx + dy * dy + dz * dz < kNeighbourDistanceSq;
}

void Puzzle::SwapWithGap(PuzzleBlock& block) {
  PuzzleBlock* gap = emptyPuzzle.Get();
  if (!gap || gap == &block) return;
  std::swap(block.ID, gap->ID);
  platform::Vec3 from = block.transform().position();
  block.transform().SetPosition(gap->transform().position());
  gap->transform().SetPosition(from);
}

bool Puzzle::IsSolved() const {
  for (size_t k = 0; k < blocks.size(); ++k) {
    const PuzzleBlock* b = blocks[k].Get();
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
      PuzzleBlock* b = blocks[platform::Random::Range(0, static_cast<int>(blocks.size()))].Get();
      if (b && NextToGap(*b)) SwapWithGap(*b);
    }
  }
  FireIfSolved();
}

void Puzzle::LoadState() {
  if (activated) SolvedEvent.Invoke();
}

void PuzzleBlock::PuzzleMoveBlock() {
  if (Puzzle* p = puzzle.Get()) p->MovePuzzle(*this);
}

}  // namespace creak
