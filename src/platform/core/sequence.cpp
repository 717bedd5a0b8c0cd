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
  Log("Sequence of " + (type.empty() ? std::string("a component") : type) + " ended by an exception: " + what);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Time& t = p.owner->engine().time();
  p.readyTime = t.time + (seconds > 0 ? seconds : 0.0f);
  p.issuedFrame = t.frameCount;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Time& t = p.owner->engine().time();
  p.readyTime = -1;
  p.issuedFrame = t.frameCount;
}

}  // namespace platform
