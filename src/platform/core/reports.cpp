#include "platform/core/reports.h"

#include <algorithm>

namespace platform {

int Reports::Subscribe(Observer o) {
  int id = nextId_++;
  observers_.emplace_back(id, std::move(o));
  return id;
}

void Reports::Unsubscribe(int id) {
  std::erase_if(observers_, [id](const auto& p) { return p.first == id; });
}

void Reports::Emit(const Value& report) {
  // Copy: an observer may subscribe or unsubscribe while being called.
  auto observers = observers_;
  for (auto& [id, o] : observers) o(report);
}

}  // namespace platform
