#pragma once
// The kind of a saveable object: which attributes its "instance" element
// of the save file carries and which component on the object they belong to.

namespace creak {

enum class SaveObjectType {
  item = 0,          // position and angles of the object
  door = 1,          // Door: locked, state, locksCount
  switchable = 2,    // nothing but being there
  puzzle = 3,        // position, PuzzleBlock ID
  locks = 4,         // position, angles, Lock isOpen
  triggerEvent = 5,  // TriggerEvents activated
};

/// True for the six kinds above.
inline bool IsSaveableKind(SaveObjectType kind) {
  int k = static_cast<int>(kind);
  return k >= 0 && k <= 5;
}

}  // namespace creak
