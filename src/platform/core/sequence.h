#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence RespawnAfterDelay() { co_await wait(3); Respawn(); }
//   ...  StartSequence(RespawnAfterDelay());
//
// The code before the first wait runs inside StartSequence. `wait(seconds)`
// counts scaled game time (time scale 0 freezes it) and always lasts at
// least until the next frame; `next_frame()` resumes in the next frame.
// All sequences of a component end when it is disabled, its object is
// deactivated or destroyed, and on StopAllSequences(). A sequence that
// throws is ended and the exception logged.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Component;

class Sequence {
 public:
  struct promise_type {
    double readyTime = 0;      // scaled game time at which the wait ends
    int64_t issuedFrame = -1;  // frame in which the wait began
    Component* owner = nullptr;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (negative counts as 0).
inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
inline NextFrame next_frame() { return NextFrame{}; }

}  // namespace platform
