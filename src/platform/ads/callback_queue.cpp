#include "platform/ads/callback_queue.h"

#include "platform/core/engine.h"

namespace platform {

void CallbackQueue::Push(std::function<void()> fn) {
  // Outside a frame the frame counter already names the next frame.
  const int64_t frame = engine_.time().frameCount + (engine_.inFrame() ? 1 : 0);
  items_.push_back({frame, std::move(fn)});
}

void CallbackQueue::DeliverDue() {
  const int64_t now = engine_.time().frameCount;
  // Items queued during delivery are due next frame and stop the loop.
  while (!items_.empty() && items_.front().frame <= now) {
    auto fn = std::move(items_.front().fn);
    items_.pop_front();
    if (fn) fn();
  }
}

}  // namespace platform
