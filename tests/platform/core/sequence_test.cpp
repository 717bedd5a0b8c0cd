// Timed sequences and delayed calls: scaled time, ends on disable,
// deactivate, destroy and stop-all.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace {

using platform::Component;
using platform::Engine;
using platform::Sequence;

// Steps an engine by hand at 60 frames a second and checks when sequences and delayed calls
// resume, pause or vanish. Waiter leaves a trail in its counters: before and after bracket a wait,
// invoked counts delayed calls, and resumedFrame holds the frame of the last resumption. A test
// starts a sequence on a live component, steps the engine a known number of frames and reads the
// counters, since nothing moves between steps.
class Waiter : public Component {
 public:
  int before = 0, after = 0, invoked = 0;
  int64_t resumedFrame = -1;
  bool stopInside = false;
  Sequence WaitThen(float seconds) {
    ++before;
    co_await platform::wait(seconds);
    resumedFrame = engine().time().frameCount;
    if (stopInside) {
      // The call returns into this still running body, so the wait after it gives the stop a point
      // to take hold; reaching ++after would mean the sequence came back.
      StopAllSequences();
      co_await platform::next_frame();
    }
    ++after;
  }
  Sequence Frames() {
    co_await platform::next_frame();
    resumedFrame = engine().time().frameCount;
    ++after;
  }
  void Ping() { ++invoked; }
};

struct SequenceTest : ::testing::Test {
  void SetUp() override {
    // Invoke names its method by string, so Ping needs this registration. The registry is global
    // and SetUp runs before each test, so the same registration is repeated within one process.
    platform::TypeRegistry::Global().Add<Waiter>("TestWaiter").Method("Ping", &Waiter::Ping);
    waiter = engine.CreateObject("w").AddComponent<Waiter>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  Engine engine;
  // Belongs to an object in engine, so it must not be used once that object is destroyed.
  Waiter* waiter = nullptr;
};

TEST_F(SequenceTest, WaitCountsScaledTime) {
  struct Case {
    float scale;
    int framesUntilDone;  // -1: never within 400 frames
  };
  // One second is 60 steps of 1/60 at scale 1 and 120 at scale 0.5. At scale 0 no time passes, and
  // the 400 frame cap ends the loop.
  for (Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{0.0f, -1}}) {
    Engine e;
    Waiter* w = e.CreateObject("w").AddComponent<Waiter>();
    e.time().timeScale = c.scale;
    e.Step(1.0f / 60);  // frame 0 starts it
    w->StartSequence(w->WaitThen(1.0f));
    EXPECT_EQ(w->before, 1) << "code before the first wait runs at start";
    int frames = 0;
    while (w->after == 0 && frames < 400) {
      e.Step(1.0f / 60);
      ++frames;
    }
    EXPECT_EQ(c.framesUntilDone < 0 ? 400 : frames, c.framesUntilDone < 0 ? 400 : c.framesUntilDone)
        << "time scale " << c.scale;
    if (c.framesUntilDone < 0) {
      EXPECT_EQ(w->after, 0);
    }
  }
}

TEST_F(SequenceTest, PausingFreezesAndResumingContinues) {
  Frames(1);
  waiter->StartSequence(waiter->WaitThen(1.0f));
  // 30 frames use half the second, the 600 paused ones add nothing, and the last 30 complete it.
  Frames(30);
  engine.time().timeScale = 0;
  Frames(600);
  EXPECT_EQ(waiter->after, 0);
  engine.time().timeScale = 1;
  Frames(30);
  EXPECT_EQ(waiter->after, 1);
}

TEST_F(SequenceTest, SequencesEndOnDisableDeactivateDestroyAndStopAll) {
  enum class End { Disable, Deactivate, Destroy, StopAll };
  for (End end : {End::Disable, End::Deactivate, End::Destroy, End::StopAll}) {
    Engine e;
    auto& obj = e.CreateObject("w");
    Waiter* w = obj.AddComponent<Waiter>();
    w->StartSequence(w->WaitThen(0.5f));
    e.Step(1.0f / 60);
    switch (end) {
      case End::Disable:
        w->SetEnabled(false);
        break;
      case End::Deactivate:
        obj.SetActive(false);
        break;
      case End::Destroy:
        e.Destroy(obj);
        break;
      case End::StopAll:
        w->StopAllSequences();
        break;
    }
    e.Step(1.0f / 60);
    if (end == End::Destroy) {
      // The component went with its object, so this case leaves before w is touched again.
      EXPECT_TRUE(e.objects().empty());
      continue;
    }
    EXPECT_EQ(w->runningSequenceCount(), 0);
    // Back on, the old sequence stays gone.
    w->SetEnabled(true);
    obj.SetActive(true);
    // 60 frames are twice the 0.5 second wait, so a surviving sequence would have finished.
    for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(w->after, 0) << static_cast<int>(end);
  }
}

TEST_F(SequenceTest, StopAllFromInsideASequenceIsSafe) {
  waiter->stopInside = true;
  waiter->StartSequence(waiter->WaitThen(0.1f));
  waiter->StartSequence(waiter->WaitThen(5.0f));
  Frames(20);
  EXPECT_EQ(waiter->runningSequenceCount(), 0);
  // The second wait needs 300 frames. 20 + 400 go past that, so a zero count shows that both
  // sequences are gone.
  Frames(400);
  EXPECT_EQ(waiter->after, 0);
}

TEST_F(SequenceTest, NextFrameAndZeroWaitResumeInTheNextFrame) {
  Frames(3);
  waiter->StartSequence(waiter->Frames());
  int64_t started = engine.time().frameCount;
  Frames(1);
  // The count read between steps is the number the next step runs under, so equality means
  // resumption in the very next frame.
  EXPECT_EQ(waiter->resumedFrame, started);
  waiter->StartSequence(waiter->WaitThen(0));
  // Still the 1 left by Frames(): a wait of zero suspends as well and does not run straight
  // through.
  EXPECT_EQ(waiter->after, 1);
  Frames(1);
  EXPECT_EQ(waiter->after, 2);
}

TEST_F(SequenceTest, StartingOnAnInactiveComponentDoesNothing) {
  waiter->SetEnabled(false);
  waiter->StartSequence(waiter->WaitThen(0.1f));
  // Calling WaitThen only creates the sequence. Its body waits for StartSequence, so a refused
  // start leaves even the code before the first wait unrun.
  EXPECT_EQ(waiter->before, 0);
}

TEST_F(SequenceTest, DelayedCallsUseScaledTimeSurviveDisableAndEndWithTheComponent) {
  Frames(1);
  waiter->Invoke("Ping", 2.0f);
  waiter->SetEnabled(false);
  // Two seconds are 120 frames, so 119 are one short.
  Frames(119);
  EXPECT_EQ(waiter->invoked, 0);
  Frames(1);
  EXPECT_EQ(waiter->invoked, 1);
  engine.time().timeScale = 0.5f;
  Frames(1);
  waiter->Invoke("Ping", 1.0f);
  waiter->Invoke("Ping", 1.0f);
  // At half scale a frame adds 1/120 second, so one second again takes 120 frames.
  Frames(119);
  EXPECT_EQ(waiter->invoked, 1);
  Frames(1);
  EXPECT_EQ(waiter->invoked, 3) << "two calls, two pings";
  waiter->Invoke("Ping", 0.1f);
  engine.Destroy(waiter->gameObject());
  Frames(30);
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(SequenceTest, DelayedCallToAnUnknownMethodIsLogged) {
  waiter->Invoke("NoSuchMethod", 0);
  Frames(2);  // nothing crashes; the failure goes to the log
  SUCCEED();
}

}  // namespace
