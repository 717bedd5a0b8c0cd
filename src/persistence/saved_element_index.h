#pragma once
// Finding an object's "instance" element in a save file.
//
// The rule is that of a scan of the root's "instance" children from the
// first: an object takes the first element whose "id" equals its objectID;
// meeting an "instance" whose "id" does not read as an integer before that
// (or before the end, when none matches) stops the load. The index gives
// the same answers in constant time per object after one pass, which also
// collects every indexed element's attributes so a load reads them without
// walking the document again.

#include <span>
#include <vector>

#include "platform/xml/xml.h"

namespace creak {

struct SavedElement {
  platform::XmlElement element;  // empty when no element has the id
  bool blocked = false;          // an "instance" without a readable "id" comes first
  /// The element's attributes in document order (the index's copy of the
  /// views, valid while the index and the document live).
  std::span<const platform::XmlAttribute> attributes;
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
    size_t firstAttribute = 0;  // in attributes_
    size_t attributeCount = 0;
  };
  std::vector<Slot> slots_;
  std::vector<platform::XmlAttribute> attributes_;  // every kept element's, one after another
  bool unreadableId_ = false;
};

}  // namespace creak
