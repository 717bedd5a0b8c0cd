#pragma once
// Finding an object's "instance" element in a save file.
//
// The rule is that of a scan of the root's "instance" children from the
// first: an object takes the first element whose "id" equals its objectID;
// meeting an "instance" whose "id" does not read as an integer before that
// (or before the end, when none matches) stops the load. The index gives
// the same answers in constant time per object after one pass.

#include <unordered_map>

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
  std::unordered_map<int, platform::XmlElement> first_;  // ids before any unreadable one
  bool unreadableId_ = false;
};

}  // namespace creak
