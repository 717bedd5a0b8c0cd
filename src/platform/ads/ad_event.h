#pragma once
// Events of the simulated ad and push services, and the report line every
// ad event leaves on the Reports channel.
//
// An AdEvent holds any number of handlers, called in the order they were
// added. Handlers may add or remove handlers while the event fires; those
// changes take effect from the next Fire.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Returns an id for Remove (never 0).
  int Add(Handler h) {
    handlers_.emplace_back(nextId_, std::move(h));
    return nextId_++;
  }
  void Remove(int id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) {
        handlers_.erase(it);
        return;
      }
  }
  int handlerCount() const { return static_cast<int>(handlers_.size()); }

  void Fire(Args... args) const {
    auto snapshot = handlers_;
    for (auto& [id, h] : snapshot)
      if (h) h(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

class Engine;

/// Emits {"ad": event, "unit": unit} on `engine`'s Reports channel; `unit`
/// is left out when empty. Units are ad unit ids or placement names, never
/// keys.
void ReportAdEvent(Engine& engine, std::string_view event, std::string_view unit = {});

}  // namespace platform
