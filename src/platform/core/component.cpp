/*
 * Runs a component's timed sequences and delayed calls, and passes changes of its enabled flag to
 * the engine. StartSequence takes over a coroutine and runs it through Resume; ResumeDue later
 * continues the waiting ones and then makes the delayed calls that are due. Coroutine code can
 * start or stop sequences on the same component, so slots carry running and cancelled flags, and a
 * frame is not destroyed while it executes.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace platform {

namespace {
const std::string kEmpty;
}

Component::~Component() { DestroySequences(); }

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::Log(std::string_view message) const { platform::Log(engine(), message); }

const std::string& Component::typeName() const { return type_ ? type_->name : kEmpty; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->inWorld_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept even outside the world; only the engine's activation step is skipped.
  if (!object_ || !object_->inWorld_ || object_->destroyPending_) return;
  if (enabled)
    object_->engine().ActivateComponent(*this);
  else
    object_->engine().DeactivateComponent(*this);
}

void Component::StartSequence(Sequence seq) {
  // Release hands over the coroutine frame, so from here it must be either destroyed or stored in
  // a slot.
  Sequence::Handle h = seq.Release();
  if (!h) return;
  if (destroyed_ || !isActiveAndEnabled()) {
    // An inactive component cannot run sequences.
    h.destroy();
    return;
  }
  h.promise().owner = this;
  sequences_.push_back(SequenceSlot{h});
  Resume(sequences_.size() - 1);
}

void Component::Resume(size_t index) {
  SequenceSlot& slot = sequences_[index];
  slot.running = true;
  // Copied because the coroutine may start another sequence, which can reallocate the vector and
  // leave `slot` dangling.
  Sequence::Handle h = slot.handle;
  ++resumeDepth_;
  h.resume();
  --resumeDepth_;
  // The vector may have grown while the coroutine ran: find the slot again.
  for (auto& s : sequences_)
    if (s.handle == h) {
      s.running = false;
      if (s.cancelled || h.done()) s.cancelled = true;
      break;
    }
  // Only the outermost Resume cleans up. If sequence A starts B and B finishes at once, B's slot
  // stays, marked cancelled, until A suspends and the depth is back to 0.
  if (resumeDepth_ == 0) {
    std::erase_if(sequences_, [](SequenceSlot& s) {
      if (s.cancelled && !s.running) {
        s.handle.destroy();
        return true;
      }
      return false;
    });
  }
}

void Component::StopAllSequences() {
  for (auto& s : sequences_) s.cancelled = true;
  std::erase_if(sequences_, [](SequenceSlot& s) {
    // A running coroutine cannot destroy its own frame; its slot stays cancelled and Resume
    // removes it after it suspends.
    if (!s.running) {
      s.handle.destroy();
      return true;
    }
    return false;
  });
}

int Component::runningSequenceCount() const {
  return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                        [](const SequenceSlot& s) { return !s.cancelled; }));
}

void Component::DestroySequences() {
  for (auto& s : sequences_)
    if (s.handle) s.handle.destroy();
  sequences_.clear();
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  if (!object_) return;
  const Time& t = engine().time();
  // Between frames, count from the frame that just ended.
  bool inFrame = engine().inFrame();
  // With frameCount 10, time 5.0 and deltaTime 0.02, a call made between frames is stamped frame 9
  // at 4.98, so frame 10 may already run it.
  int64_t frame = inFrame ? t.frameCount : t.frameCount - 1;
  double now = inFrame ? t.time : t.time - t.deltaTime;
  invokes_.push_back(PendingInvoke{std::string(method), now + std::max(0.0f, delaySeconds), frame});
}

void Component::CancelInvoke() { invokes_.clear(); }

void Component::ResumeDue(double now, int64_t frame) {
  constexpr double kEps = 1e-6;
  // Sequences: only those that waited since an earlier frame.
  size_t count = sequences_.size();
  for (size_t i = 0; i < count && i < sequences_.size(); ++i) {
    SequenceSlot& s = sequences_[i];
    if (s.cancelled || s.running) continue;
    auto& p = s.handle.promise();
    if (p.issuedFrame >= frame) continue;
    // A negative readyTime means no time to wait for, only a later frame. The tolerance lets a
    // wait until 2.0 end at 1.9999995.
    if (p.readyTime >= 0 && now + kEps < p.readyTime) continue;
    Resume(i);
    if (destroyed_) return;
  }
  // Delayed calls, in the order they were made.
  if (!invokes_.empty()) {
    // Due calls are moved out first, so a called method can use Invoke without disturbing this
    // loop.
    std::vector<PendingInvoke> due;
    std::erase_if(invokes_, [&](const PendingInvoke& p) {
      if (p.issuedFrame < frame && now + kEps >= p.readyTime) {
        due.push_back(p);
        return true;
      }
      return false;
    });
    for (const auto& p : due) {
      Status s = InvokeMethod(*this, p.method, {});
      if (!s.ok()) Log("Invoke(\"" + p.method + "\") on " + typeName() + ": " + s.message());
    }
  }
}

}  // namespace platform
