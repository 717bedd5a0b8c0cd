#include "persistence/saved_element_index.h"

#include <optional>
#include <string>

#include "platform/core/number_text.h"

namespace creak {

namespace {

std::optional<int> ReadId(const platform::XmlElement& e) {
  std::optional<std::string> text = e.Attribute("id");
  if (!text) return std::nullopt;
  return platform::ParseInt32(*text);
}

}  // namespace

SavedElement ScanSavedElements(const platform::XmlElement& root, int objectID) {
  for (const platform::XmlElement& e : root.Children("instance")) {
    std::optional<int> id = ReadId(e);
    if (!id) return {{}, true};
    if (*id == objectID) return {e, false};
  }
  return {};
}

SavedElementIndex::SavedElementIndex(const platform::XmlElement& root) {
  for (const platform::XmlElement& e : root.Children("instance")) {
    std::optional<int> id = ReadId(e);
    if (!id) {
      // No element after this one can be reached without passing it.
      unreadableId_ = true;
      break;
    }
    first_.try_emplace(*id, e);
  }
}

SavedElement SavedElementIndex::Find(int objectID) const {
  auto it = first_.find(objectID);
  if (it != first_.end()) return {it->second, false};
  return {{}, unreadableId_};
}

}  // namespace creak
