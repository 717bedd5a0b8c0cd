#pragma once
// Finding an object's "instance" element in a save file.
//
// The rule is that of a scan of the root's "instance" children from the
// first: an object takes the first element whose "id" equals its objectID;
// meeting an "instance" whose "id" does not read as an integer before that
// (or before the end, when none matches) stops the load. The index gives
// the same answers in constant time per object after one pass.

#include <vector>

#include "platform/xml/xml.h"

namespace creak {

struct SavedElement {
  platform::XmlElement element;  // empty when no element has the id
  bool blocked = false;          // an "instance" without a readable "id" comes first
};

/// The scan itself: linear in the number of "instance" elements.
SavedElement ScanSavedElements(const platform::XmlElement& root, int objectID);

/// The "instance" children of `root`, indexed once; valid while the
/// document lives.
class SavedElementIndex {
 public:
  explicit SavedElementIndex(const platform::XmlElement& root);
  SavedElement Find(int objectID) const;

 private:
  // Open addressing with linear probing; a power-of-two number of slots, at
  // most half of them used. Only ids met before any unreadable one are kept.
  struct Slot {
    int id = 0;
    bool used = false;
    platform::XmlElement element;
  };
  std::vector<Slot> slots_;
  bool unreadableId_ = false;
};

}  // namespace creak
