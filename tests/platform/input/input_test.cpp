// Virtual input: edges once per press, sources summed, registration.

#include <gtest/gtest.h>

#include "platform/input/virtual_input.h"

namespace {

using platform::InputEvent;
using platform::VirtualInput;

// Drives the virtual input by hand, one BeginFrame per frame, and reads buttons, axes, keys and
// pointers in between. Queued events wait for the next BeginFrame, while sources set directly on a
// button or axis count at once. A control's state combines its sources: a button is held while one
// of them holds it, and an axis is their sum.
InputEvent Button(InputEvent::Kind k, const char* name) {
  InputEvent e;
  e.kind = k;
  e.name = name;
  return e;
}

TEST(VirtualInputTest, PressGoesDownForExactlyOneFrame) {
  VirtualInput in;
  in.Queue(Button(InputEvent::Kind::Press, "Interact"));
  in.BeginFrame(0);
  EXPECT_TRUE(in.GetButtonDown("Interact"));
  EXPECT_TRUE(in.GetButton("Interact"));
  in.BeginFrame(1);
  EXPECT_FALSE(in.GetButtonDown("Interact"));
  EXPECT_FALSE(in.GetButton("Interact"));
  // No Release was queued: a Press lets go by itself in the following frame.
  EXPECT_TRUE(in.GetButtonUp("Interact"));
  // Pressed on two frames in a row: two edges.
  in.Queue(Button(InputEvent::Kind::Press, "Pause"));
  in.BeginFrame(2);
  // Queued while the first press is still down. The new press has to give its own edge and not
  // merge with the old one into a hold.
  in.Queue(Button(InputEvent::Kind::Press, "Pause"));
  in.BeginFrame(3);
  EXPECT_TRUE(in.GetButtonDown("Pause"));
}

TEST(VirtualInputTest, HoldingEdgesOnceAndAnySourceKeepsItHeld) {
  VirtualInput in;
  in.Queue(Button(InputEvent::Kind::Hold, "Pause"));
  in.BeginFrame(0);
  EXPECT_TRUE(in.GetButtonDown("Pause"));
  for (int f = 1; f < 5; ++f) {
    in.BeginFrame(f);
    EXPECT_FALSE(in.GetButtonDown("Pause")) << f;
    EXPECT_TRUE(in.GetButton("Pause"));
  }
  // Takes effect within the current frame, so the Release applied in frame 5 removes the queued
  // hold and leaves this source.
  in.SetButtonSource("Pause", "touch", true);
  in.Queue(Button(InputEvent::Kind::Release, "Pause"));
  in.BeginFrame(5);
  EXPECT_TRUE(in.GetButton("Pause")) << "the touch button still holds it";
  in.SetButtonSource("Pause", "touch", false);
  EXPECT_FALSE(in.GetButton("Pause"));
}

TEST(VirtualInputTest, AxesSumTheirSourcesAndUnregisteringRemovesAContribution) {
  VirtualInput in;
  // Their addresses identify the two controls; the values of the ints are not used.
  int stickA = 0, stickB = 0;
  ASSERT_TRUE(in.RegisterAxis("Horizontal", &stickA));
  EXPECT_FALSE(in.RegisterAxis("Horizontal", &stickA)) << "twice by the same control";
  ASSERT_TRUE(in.RegisterAxis("Horizontal", &stickB));
  in.SetRegisteredAxis("Horizontal", &stickA, 0.5f);
  in.SetRegisteredAxis("Horizontal", &stickB, 0.25f);
  in.SetAxisSource("Horizontal", "keyboard", -1.0f);
  // 0.5 + 0.25 - 1 = -0.25. Without the first stick, 0.25 - 1 = -0.75.
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.25f);
  in.UnregisterAxis("Horizontal", &stickA);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.75f);
  in.SetRegisteredAxis("Horizontal", &stickA, 1.0f);  // ignored once unregistered
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.75f);
  EXPECT_TRUE(in.IsAxisRegistered("Horizontal"));
  in.UnregisterAxis("Horizontal", &stickB);
  // The keyboard source is still set, but a source set by name does not count as a registration.
  EXPECT_FALSE(in.IsAxisRegistered("Horizontal"));
  EXPECT_FLOAT_EQ(in.GetAxis("Nothing"), 0.0f);
}

TEST(VirtualInputTest, KeysAndPointersArriveAtTheFrameStart) {
  VirtualInput in;
  InputEvent key = Button(InputEvent::Kind::Key, "a");
  InputEvent ptr;
  ptr.kind = InputEvent::Kind::Pointer;
  ptr.name = "down";
  ptr.position = {10, 20};
  ptr.finger = 1;
  in.Queue(key);
  in.Queue(ptr);
  EXPECT_FALSE(in.GetKeyDown("a")) << "nothing before the frame";
  in.BeginFrame(0);
  EXPECT_TRUE(in.GetKeyDown("a"));
  auto pointers = in.TakePointerEvents();
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_EQ(pointers[0].finger, 1);
  // Taking the pointer events leaves the frame's list of applied events whole: the key and the
  // pointer.
  EXPECT_EQ(in.appliedThisFrame().size(), 2u);
  in.BeginFrame(1);
  EXPECT_FALSE(in.GetKey("a"));
}

}  // namespace
