// Keyboard, mouse, touch and gamepad mapped to the virtual input names.

#include "platform/render/device_input.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace creak::testing {
namespace {

using platform::DeviceEvent;
using platform::DeviceInput;
using platform::InputDevice;
using platform::InputEvent;
using platform::PadAxis;
using platform::PadButton;
using platform::Vec2;
using K = DeviceEvent::Kind;

// Feeds hand-made device events to a DeviceInput and checks the virtual input that comes out. The
// small builders make the raw events; Handle translates them one by one into a list, EndFrame adds
// what depends on the frame's length, and the result is either inspected directly or queued into
// an engine and read back after a step. A DeviceInput remembers held keys, fingers and last sent
// values, so the order of calls on one instance matters and several tests build on what earlier
// calls left behind.
DeviceEvent Key(const char* key, const char* physical = nullptr, bool repeat = false) {
  DeviceEvent e;
  e.kind = K::KeyDown;
  e.key = key;
  // The key is taken to sit where its name says unless a position is given: Key("z", "w") is the
  // key that types z on another layout but lies where w is, and it moves forward like w.
  e.physicalKey = physical ? physical : key;
  e.repeat = repeat;
  return e;
}
DeviceEvent KeyUp(const char* key) {
  // Built from the press so that both the name and the position match the key being released.
  DeviceEvent e = Key(key);
  e.kind = K::KeyUp;
  return e;
}
// Down is positive on the Y axes, so a LeftY of -1 is a push up and reads as Vertical 1.
DeviceEvent Stick(PadAxis axis, float value) {
  DeviceEvent e;
  e.kind = K::PadAxisMove;
  e.axis = axis;
  e.value = value;
  return e;
}
DeviceEvent Pad(PadButton b) {
  DeviceEvent e;
  e.kind = K::PadButtonDown;
  e.button = b;
  return e;
}
// Position and motion are independent: free-pointer events report the position, while looking
// around uses the motion only.
DeviceEvent Mouse(K kind, Vec2 position, Vec2 motion = {}) {
  DeviceEvent e;
  e.kind = kind;
  e.position = position;
  e.motion = motion;
  return e;
}
// The id is the device's own and may be any number; DeviceInput maps it to a small finger number.
DeviceEvent Finger(K kind, int64_t id, Vec2 position) {
  DeviceEvent e;
  e.kind = kind;
  e.fingerId = id;
  e.position = position;
  return e;
}
DeviceEvent Simple(K kind) {
  DeviceEvent e;
  e.kind = kind;
  return e;
}

// Every case checks this whole list, so a button that is pressed without being expected fails as
// well.
const char* const kButtons[] = {"Interact", "Crouch", "Drop",    "Unhide",  "Pause",   "Submit",
                                "Cancel",   "NavUp",  "NavDown", "NavLeft", "NavRight"};
const char* const kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

struct MappingCase {
  const char* name;
  std::vector<DeviceEvent> events;
  bool captured;
  std::map<std::string, float> axes;  // axes not listed read 0
  // The exact set of buttons that go down in the frame; any other name in kButtons must read
  // false.
  std::vector<std::string> buttonsDown;
  // Only these keys are checked. Further keys going down do not fail the case, which is why the
  // arrow key case can leave this empty.
  std::vector<std::string> keysDown;
};

class DeviceMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DeviceMapping, EventsReadAsVirtualInput) {
  const MappingCase& c = GetParam();
  platform::Engine engine;
  DeviceInput devices;
  // Set before the events, because it decides whether mouse motion turns the view or moves a
  // pointer.
  devices.SetPointerCaptured(c.captured);
  std::vector<InputEvent> out;
  for (const auto& e : c.events) devices.Handle(e, out);
  // Comes after all events: turning mouse motion into a rate needs the frame's length, which only
  // this call receives.
  devices.EndFrame(1 / 60.f, out);
  for (const auto& e : out) engine.input().Queue(e);
  // The step takes in the queued events, so the reads below must follow it.
  engine.Step(1 / 60.f);

  for (const char* axis : kAxes) {
    auto it = c.axes.find(axis);
    EXPECT_NEAR(engine.input().GetAxis(axis), it == c.axes.end() ? 0.0f : it->second, 1e-4f) << axis;
  }
  for (const char* button : kButtons) {
    bool expected = std::find(c.buttonsDown.begin(), c.buttonsDown.end(), button) != c.buttonsDown.end();
    EXPECT_EQ(engine.input().GetButtonDown(button), expected) << button;
  }
  for (const auto& key : c.keysDown) EXPECT_TRUE(engine.input().GetKeyDown(key)) << key;
}

// Sticks have a dead zone of 0.2 and are rescaled beyond it: 0.15 reads 0 and 0.45 reads (0.45 -
// 0.2) / 0.8 = 0.3125, still too little to press a Nav button. Two full axes are cut to length 1,
// about 0.70711 each. Captured mouse motion of 8 pixels in 1/60 s is 480 pixels a second, divided
// by kMousePixelsPerUnit; the vertical sign flips. In the cases that let go, the axes return to 0,
// yet the Nav press made earlier in the same frame still counts as down.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceMapping,
    ::testing::Values(
        MappingCase{"d_moves_right", {Key("d")}, false, {{"Horizontal", 1}}, {}, {"d"}},
        MappingCase{"a_and_d_cancel", {Key("a"), Key("d")}, false, {}, {}, {"a", "d"}},
        MappingCase{"arrow_keys_move",
                    {Key("up"), Key("left")},
                    false,
                    {{"Vertical", 1}, {"Horizontal", -1}},
                    {"NavUp", "NavLeft"},
                    {}},
        MappingCase{"released_key_stops", {Key("w"), KeyUp("w")}, false, {}, {}, {}},
        MappingCase{"move_keys_go_by_position", {Key("z", "w")}, false, {{"Vertical", 1}}, {}, {"z"}},
        MappingCase{"action_keys_press_buttons",
                    {Key("e"), Key("c"), Key("g"), Key("space"), Key("escape")},
                    false,
                    {},
                    {"Interact", "Crouch", "Drop", "Unhide", "Pause", "Cancel"},
                    {"e", "c", "g", "space", "escape"}},
        MappingCase{"menu_keys_submit_and_go_back",
                    {Key("return"), Key("ac_back")},
                    false,
                    {},
                    {"Submit", "Cancel", "Pause"},
                    {"return", "ac_back"}},
        MappingCase{"key_repeat_presses_nothing", {Key("e", "e", true)}, false, {}, {}, {}},
        MappingCase{"stick_inside_dead_zone_is_still", {Stick(PadAxis::LeftX, 0.15f)}, false, {}, {}, {}},
        MappingCase{"stick_and_keys_clamp_to_one",
                    {Stick(PadAxis::LeftX, 1), Key("d")},
                    false,
                    {{"Horizontal", 1}},
                    {"NavRight"},
                    {}},
        MappingCase{
            "stick_up_walks_forward", {Stick(PadAxis::LeftY, -1)}, false, {{"Vertical", 1}}, {"NavUp"}, {}},
        MappingCase{"stick_short_of_half_way_steps_no_menu",
                    {Stick(PadAxis::LeftX, 0.45f)},
                    false,
                    {{"Horizontal", (0.45f - 0.2f) / 0.8f}},
                    {},
                    {}},
        MappingCase{"right_stick_looks",
                    {Stick(PadAxis::RightX, 1)},
                    false,
                    {{"Mouse X", DeviceInput::kStickLookRate}},
                    {},
                    {}},
        MappingCase{"right_stick_up_looks_up",
                    {Stick(PadAxis::RightY, -1)},
                    false,
                    {{"Mouse Y", DeviceInput::kStickLookRate}},
                    {},
                    {}},
        MappingCase{"diagonal_stick_is_at_most_full",
                    {Stick(PadAxis::LeftX, 1), Stick(PadAxis::LeftY, -1)},
                    false,
                    {{"Horizontal", 0.70711f}, {"Vertical", 0.70711f}},
                    {"NavRight", "NavUp"},
                    {}},
        MappingCase{"pad_buttons_press_buttons",
                    {Pad(PadButton::South), Pad(PadButton::East), Pad(PadButton::West), Pad(PadButton::North),
                     Pad(PadButton::Start)},
                    false,
                    {},
                    {"Interact", "Crouch", "Drop", "Unhide", "Pause", "Submit", "Cancel"},
                    {}},
        MappingCase{"pad_back_goes_back", {Pad(PadButton::Back)}, false, {}, {"Pause", "Cancel"}, {}},
        MappingCase{"dpad_moves",
                    {Pad(PadButton::DpadUp), Pad(PadButton::DpadLeft)},
                    false,
                    {{"Vertical", 1}, {"Horizontal", -1}},
                    {"NavUp", "NavLeft"},
                    {}},
        MappingCase{"captured_mouse_looks",
                    {Mouse(K::MouseMove, {100, 100}, {8, -4})},
                    true,
                    {{"Mouse X", 8 * 60.f / DeviceInput::kMousePixelsPerUnit},
                     {"Mouse Y", 4 * 60.f / DeviceInput::kMousePixelsPerUnit}},
                    {},
                    {}},
        MappingCase{
            "free_mouse_does_not_look", {Mouse(K::MouseMove, {100, 100}, {8, -4})}, false, {}, {}, {}},
        MappingCase{"focus_lost_lets_go",
                    {Key("d"), Stick(PadAxis::LeftY, -1), Simple(K::FocusLost)},
                    false,
                    {},
                    {"NavUp"},
                    {}},
        MappingCase{"pad_removed_lets_go",
                    {Stick(PadAxis::LeftX, -1), Simple(K::PadRemoved)},
                    false,
                    {},
                    {"NavLeft"},
                    {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DeviceMapping, MouseLookIsARateAndStopsWithTheMouse) {
  DeviceInput devices;
  devices.SetPointerCaptured(true);
  // Plays one whole frame and returns what it sent. Zero motion raises no mouse event at all, as
  // with a mouse at rest.
  auto frame = [&](Vec2 motion, float dt) {
    std::vector<InputEvent> out;
    if (motion.x != 0 || motion.y != 0) devices.Handle(Mouse(K::MouseMove, {}, motion), out);
    devices.EndFrame(dt, out);
    return out;
  };
  // The same mouse speed reads the same at 60 and at 30 frames per second.
  auto at60 = frame({8, 0}, 1 / 60.f);
  // Just Mouse X: the vertical rate was 0 and stays 0, so nothing is sent for it.
  ASSERT_EQ(at60.size(), 1u);
  // 8 pixels in 1/60 s and 16 pixels in 1/30 s are both 480 pixels a second.
  auto at30 = frame({16, 0}, 1 / 30.f);
  EXPECT_TRUE(at30.empty()) << "unchanged value is not sent again";
  // Several motion events in one frame add up.
  std::vector<InputEvent> out;
  // The two motions add up to 8 pixels, the rate already sent, so an empty result proves that both
  // were counted. Had one replaced the other, 4 pixels would give half the rate and an event.
  devices.Handle(Mouse(K::MouseMove, {}, {4, 0}), out);
  devices.Handle(Mouse(K::MouseMove, {}, {4, 0}), out);
  devices.EndFrame(1 / 60.f, out);
  EXPECT_TRUE(out.empty());
  auto still = frame({}, 1 / 60.f);
  // Since unchanged values are not repeated, the return to 0 has to be sent once, or the view
  // would go on turning.
  ASSERT_EQ(still.size(), 1u);
  EXPECT_EQ(still[0].name, "Mouse X");
  EXPECT_EQ(still[0].value, 0);
}

struct PointerOut {
  std::string phase;
  // The small number given out by DeviceInput, not the id of the device event.
  int finger;
  float x, y;
};

// Returns only the pointer events, in order, and drops others such as axis changes. What is held
// down stays in devices, so a later call continues from there.
std::vector<PointerOut> Pointers(DeviceInput& devices, const std::vector<DeviceEvent>& events) {
  std::vector<InputEvent> out;
  for (const auto& e : events) devices.Handle(e, out);
  std::vector<PointerOut> p;
  for (const auto& e : out)
    if (e.kind == InputEvent::Kind::Pointer) p.push_back({e.name, e.finger, e.position.x, e.position.y});
  return p;
}

void ExpectPointers(const std::vector<PointerOut>& got, const std::vector<PointerOut>& want) {
  // Ends this helper before the loop could index past the shorter list; the calling test itself
  // goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].phase, want[i].phase);
    EXPECT_EQ(got[i].finger, want[i].finger);
    EXPECT_EQ(got[i].x, want[i].x);
    EXPECT_EQ(got[i].y, want[i].y);
  }
}

TEST(DeviceMapping, MouseButtonIsFingerZeroOnlyWhileThePointerIsFree) {
  DeviceInput devices;
  // Four events give three: the last move comes after the button is up, so it drags nothing.
  ExpectPointers(Pointers(devices, {Mouse(K::MouseDown, {10, 20}), Mouse(K::MouseMove, {15, 25}, {5, 5}),
                                    Mouse(K::MouseUp, {16, 26}), Mouse(K::MouseMove, {30, 30}, {14, 4})}),
                 {{"down", 0, 10, 20}, {"drag", 0, 15, 25}, {"up", 0, 16, 26}});
  devices.SetPointerCaptured(true);
  ExpectPointers(Pointers(devices, {Mouse(K::MouseDown, {10, 20}), Mouse(K::MouseMove, {15, 25}, {5, 5}),
                                    Mouse(K::MouseUp, {16, 26})}),
                 {});
}

TEST(DeviceMapping, FingersTakeTheSmallestFreeIdAndAreTrackedApart) {
  DeviceInput devices;
  ExpectPointers(Pointers(devices,
                          {
                              Finger(K::FingerDown, 9001, {100, 200}),  // 0
                              Finger(K::FingerDown, 77, {700, 300}),    // 1
                              Finger(K::FingerMove, 9001, {110, 190}),
                              Finger(K::FingerMove, 77, {690, 310}),
                              Finger(K::FingerUp, 9001, {112, 188}),
                              Finger(K::FingerDown, 5, {50, 50}),   // takes 0 again
                              Mouse(K::MouseDown, {1, 1}),          // 2: 0 and 1 are held
                              Finger(K::FingerMove, 1234, {0, 0}),  // never went down: ignored
                              Finger(K::FingerUp, 1234, {0, 0}),
                          }),
                 {{"down", 0, 100, 200},
                  {"down", 1, 700, 300},
                  {"drag", 0, 110, 190},
                  {"drag", 1, 690, 310},
                  {"up", 0, 112, 188},
                  {"down", 0, 50, 50},
                  {"down", 2, 1, 1}});
  // Losing focus lifts every finger still down, so no UI control stays pressed.
  std::vector<PointerOut> lifted = Pointers(devices, {Simple(K::FocusLost)});
  // Still down are device finger 77 as 1, device finger 5 as 0 and the mouse button as 2.
  ASSERT_EQ(lifted.size(), 3u);
  for (const auto& p : lifted) EXPECT_EQ(p.phase, "up");
  // The numbers were given back too: 77 held 1 before and now gets 0, the smallest free one.
  ExpectPointers(Pointers(devices, {Finger(K::FingerDown, 77, {5, 5})}), {{"down", 0, 5, 5}});
}

}  // namespace
TEST(DeviceMapping, EveryEventNamesItsDeviceAndTheInputKeepsTheLastOne) {
  struct Case {
    const char* name;
    DeviceEvent event;
    InputDevice device;  // of the events it raises, and the input's last device after it
  };
  // Each case uses a different device from the one before, so the last device has to change every
  // time and a stale value cannot pass.
  const Case cases[] = {
      {"a key", Key("e"), InputDevice::KeyboardMouse},
      {"a finger", Finger(K::FingerDown, 7, {10, 10}), InputDevice::Touch},
      {"a pad button", Pad(PadButton::South), InputDevice::Gamepad},
      {"the mouse button", Mouse(K::MouseDown, {5, 5}), InputDevice::KeyboardMouse},
      {"a stick pushed", Stick(PadAxis::LeftX, 0.9f), InputDevice::Gamepad},
  };
  // Shared by all the cases: the key, finger and buttons pressed earlier are still held when the
  // next event arrives, and must not add events under their own device.
  DeviceInput devices;
  platform::VirtualInput input;
  int64_t frame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<InputEvent> out;
    devices.Handle(c.event, out);
    devices.EndFrame(1.0f / 60.0f, out);
    // Without this an empty list would let the device check below pass without testing anything.
    ASSERT_FALSE(out.empty());
    for (const InputEvent& e : out) EXPECT_EQ(e.device, c.device);
    for (const InputEvent& e : out) input.Queue(e);
    input.BeginFrame(frame++);
    EXPECT_EQ(input.lastDevice(), c.device);
  }
  // A pad resting in its dead zone, and script events, take nothing over.
  std::vector<InputEvent> out;
  // The cases end on the gamepad, so this key switches to KeyboardMouse first; the weak stick and
  // the script's press queued after it must then leave that alone.
  devices.Handle(Key("e"), out);
  devices.Handle(Stick(PadAxis::RightX, 0.1f), out);
  // The device field keeps its default, as for an event that no device raised.
  InputEvent script;
  script.kind = InputEvent::Kind::Press;
  script.name = "Interact";
  out.push_back(script);
  for (const InputEvent& e : out) input.Queue(e);
  input.BeginFrame(frame++);
  EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
}

}  // namespace creak::testing
