/*
 * Hands out and retires table slots, reusing freed indexes while a changed generation keeps old
 * ids from matching the new target.
 */
#include "platform/core/handle.h"

namespace platform::detail {

SlotTable::Id SlotTable::Add(void* target) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  Slot& s = slots_[index];
  s.target = target;
  if (++s.generation == 0) s.generation = 1;  // never hand out the null generation
  return Id{index, s.generation, this};
}

void SlotTable::Remove(Id id) {
  if (id.table != this || id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  // A second Remove with the same id stops here, so an index is not put on the free list twice.
  if (s.generation != id.generation) return;
  s.target = nullptr;
  if (++s.generation == 0) s.generation = 1;  // stale handles stop matching
  free_.push_back(id.index);
}

}  // namespace platform::detail
