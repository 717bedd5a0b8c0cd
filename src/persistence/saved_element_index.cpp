/*
 * Finds the saved "instance" element of an object id, either by scanning the root's children or
 * through a hash table built once for many lookups. Both follow the same rule: the first element
 * with an id wins, and an element with an unreadable id blocks the search for whatever was not
 * found before it.
 */
#include "persistence/saved_element_index.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/number_text.h"

namespace creak {

namespace {

std::optional<int> ReadId(const platform::XmlElement& e) {
  std::optional<std::string_view> text = e.AttributeView("id");
  if (!text) return std::nullopt;
  return platform::ParseInt32(*text);
}

// The "id" among attributes already collected.
std::optional<int> ReadId(std::span<const platform::XmlAttribute> attributes) {
  for (const platform::XmlAttribute& a : attributes)
    if (a.name == "id") return platform::ParseInt32(a.value);
  return std::nullopt;
}

}  // namespace

SavedElement ScanSavedElements(const platform::XmlElement& root, int objectID) {
  for (const platform::XmlElement& e : root.Children("instance")) {
    std::optional<int> id = ReadId(e);
    // Blocked, not absent: the caller destroys objects that are absent, but stops the load on a
    // blocked one.
    if (!id) return {{}, true, {}};
    if (*id == objectID) return {e, false, {}};
  }
  return {};
}

namespace {

size_t Hash(int id, size_t mask) {
  // Fibonacci hashing spreads runs of consecutive ids.
  return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >>
                             32) &
         mask;
}

}  // namespace

SavedElementIndex::SavedElementIndex(const platform::XmlElement& root) {
  std::vector<platform::XmlElement> elements = root.Children("instance");
  // The capacity is a power of two so that mask can wrap the probe, and at least twice the element
  // count: 20 elements take 64 slots. An unused slot therefore always remains, which is what ends
  // the probing loops.
  size_t capacity = 16;
  while (capacity < elements.size() * 2) capacity *= 2;
  slots_.resize(capacity);
  // Save files carry at most eight attributes per element.
  attributes_.reserve(elements.size() * 8);
  const size_t mask = capacity - 1;
  for (const platform::XmlElement& e : elements) {
    const size_t first = attributes_.size();
    const size_t count = e.AppendAttributes(attributes_);
    std::optional<int> id =
        ReadId(std::span<const platform::XmlAttribute>(attributes_).subspan(first, count));
    if (!id) {
      // No element after this one can be reached without passing it.
      unreadableId_ = true;
      break;
    }
    for (size_t i = Hash(*id, mask);; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (!slot.used) {
        // Keeps an offset and a count rather than a pointer, since attributes_ may still grow and
        // move.
        slot = {*id, true, e, first, count};
        break;
      }
      if (slot.id == *id) {
        // The first element with the id stays; this one's attributes go.
        attributes_.resize(first);
        break;
      }
    }
  }
}

SavedElement SavedElementIndex::Find(int objectID) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = Hash(objectID, mask);; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    // Reaching an unused slot means the id was not indexed; it counts as blocked if building
    // stopped at an unreadable id. Ids indexed before that point are still found.
    if (!slot.used) return {{}, unreadableId_, {}};
    if (slot.id == objectID)
      return {slot.element, false,
              std::span<const platform::XmlAttribute>(attributes_)
                  .subspan(slot.firstAttribute, slot.attributeCount)};
  }
}

}  // namespace creak
