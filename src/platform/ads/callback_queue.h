#pragma once
// Service callbacks waiting for a later frame.
//
// A real SDK answers on its own threads and hands the answer to the main
// thread some frames later; the simulation keeps that contract: a callback
// queued during frame N runs on the main thread in frame N+1 (one queued
// between frames, in the next frame), never inside the call that queued it.
// Callbacks run in the order they were queued; those queued while others
// are delivered wait for the next frame.

#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

class Engine;

class CallbackQueue {
 public:
  explicit CallbackQueue(const Engine& engine) : engine_(engine) {}

  void Push(std::function<void()> fn);
  /// Runs every callback due in the engine's current frame.
  void DeliverDue();
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  struct Item {
    int64_t frame;  // first frame in which it may run
    std::function<void()> fn;
  };
  const Engine& engine_;
  std::deque<Item> items_;
};

}  // namespace platform
