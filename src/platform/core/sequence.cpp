/*
 * Records on a suspended coroutine's promise when its wait ends and in which frame it began, and
 * logs an exception that escapes the coroutine. Both awaiters reach the clock through the
 * promise's owner, so it must be set before the first co_await.
 */
#include "platform/core/sequence.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

void Sequence::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string type = owner ? owner->typeName() : std::string();
  std::string line =
      "Sequence of " + (type.empty() ? std::string("a component") : type) + " ended by an exception: " + what;
  if (owner)
    Log(owner->engine(), line);
  else
    LogWithoutEngine(line);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Engine& e = p.owner->engine();
  const Time& t = e.time();
  // Between frames the clock already shows the next frame: count from the
  // frame that just ended.
  double now = e.inFrame() ? t.time : t.time - t.deltaTime;
  p.readyTime = now + (seconds > 0 ? seconds : 0.0f);
  // Between frames with frameCount at 8, the wait is recorded as begun in frame 7, so frame 8
  // counts as a later one.
  p.issuedFrame = e.inFrame() ? t.frameCount : t.frameCount - 1;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Engine& e = p.owner->engine();
  p.readyTime = -1;
  p.issuedFrame = e.inFrame() ? e.time().frameCount : e.time().frameCount - 1;
}

}  // namespace platform
