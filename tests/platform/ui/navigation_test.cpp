// A menu worked with gamepad or keys: the highlight's start and moves, the
// press of the highlighted button, sliders moved by steps, Cancel, the press
// that a menu takes reaching nothing else, the panel on top, the drawn frame.

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/menu_navigation.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace {

using platform::MenuNavigation;
using uitest::CanvasObject;
using uitest::Receiver;
using uitest::UiObject;

// Reads the game's buttons in Update, after the UI's input phase.
class GameButtons : public platform::Component {
 public:
  // Names pile up over frames and are not cleared, so an empty list means that nothing has got
  // through since the scene was loaded.
  std::vector<std::string> down;
  void Update() override {
    // When several buttons go down in one frame, they are recorded in the order of this list and
    // not in the order they were queued.
    for (const char* b : {"Interact", "Crouch", "Pause", "Submit", "Cancel", "NavDown"})
      if (engine().input().GetButtonDown(b)) down.push_back(b);
  }
};

// Gives two objects joined by a comma: the button, and a receiver named rx_ plus its id whose hit
// count shows the clicks. The text in more lands inside the Button component after its other
// fields, so it has to start with a comma.
std::string Button(const std::string& id, const std::string& parent, float x, float y,
                   const std::string& more = "") {
  return UiObject(id, parent,
                  R"("sizeDelta":[200,60],"anchoredPosition":[)" + std::to_string(x) + "," +
                      std::to_string(y) + "]",
                  R"({"type":"Image"},{"type":"Button","onClick":[{"object":"rx_)" + id +
                      R"(","component":"TestReceiver","method":"Hit"}])" + more + "}") +
         R"(,{"id":"rx_)" + id + R"(","components":[{"type":"TestReceiver"}]})";
}

class NavigationTest : public uitest::UiTest {
 protected:
  // The type name must be registered before a scene that uses it is loaded, hence the constructor.
  NavigationTest() { platform::TypeRegistry::Global().Add<GameButtons>("TestGameButtons"); }

  // A menu: a column of three buttons on the left (the middle one off),
  // a button and a 0..10 slider on the right.
  void LoadMenu(const std::string& navFields = "") {
    // Positions are offsets from the centre with +y up, so new_game and apply form the upper row,
    // and quit and volume the lower one. navFields goes inside the MenuNavigation component and,
    // like more above, has to start with a comma.
    Load(
        CanvasObject("canvas") + "," + R"({"id":"game","components":[{"type":"TestGameButtons"}]},)" +
        R"({"id":"rx_cancel","components":[{"type":"TestReceiver"}]},)" +
        UiObject(
            "menu", "canvas", R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])",
            R"({"type":"MenuNavigation","onCancel":[{"object":"rx_cancel","component":"TestReceiver","method":"Hit"}])" +
                navFields + "}") +
        "," + Button("new_game", "menu", -300, 100) + "," +
        Button("continue", "menu", -300, 0, R"(,"interactable":false)") + "," +
        Button("quit", "menu", -300, -100) + "," + Button("apply", "menu", 300, 100) + "," +
        UiObject("volume", "menu", R"("sizeDelta":[300,30],"anchoredPosition":[300,-100])",
                 R"({"type":"Image"},{"type":"Slider","minValue":0,"maxValue":10,"value":5})"));
  }
  // Queues one press and runs a frame, so its effect can be read on return. No release is sent,
  // and repeated calls still count as separate presses, which the slider test depends on.
  void Press(const char* button) {
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::Press;
    e.name = button;
    engine().input().Queue(e);
    Step();
  }
  // An empty string stands for no highlight, so a comparison with an id fails cleanly and does not
  // go through a null pointer.
  std::string Selected() {
    platform::GameObject* s = Get<MenuNavigation>("menu").Current();
    return s ? s->sceneId() : "";
  }
  int Hits(const std::string& id) { return Get<Receiver>("rx_" + id).hits; }
};

TEST_F(NavigationTest, TheHighlightMovesToTheNearestUsableControlInEachDirection) {
  LoadMenu();
  Step();
  EXPECT_EQ(Selected(), "new_game") << "the first control in hierarchy order";
  struct Move {
    const char* press;
    const char* to;
  };
  // The moves form a chain, each starting where the last one ended, so the order of the rows
  // matters.
  const Move moves[] = {
      {"NavDown", "quit"},     // the disabled one is skipped
      {"NavDown", "quit"},     // nothing further down: it stays
      {"NavRight", "volume"},  // level with it on the right
      {"NavUp", "apply"},     {"NavLeft", "new_game"}, {"NavUp", "new_game"},
  };
  for (const Move& m : moves) {
    Press(m.press);
    EXPECT_EQ(Selected(), m.to) << m.press;
  }
}

TEST_F(NavigationTest, SubmitClicksTheHighlightedButtonAndTheMenuTakesThePress) {
  // firstSelected overrides the default start, which would be new_game.
  LoadMenu(R"(,"firstSelected":{"object":"quit"})");
  Step();
  EXPECT_EQ(Selected(), "quit");
  // Gamepad A is "Interact" and "Submit" at once.
  platform::InputEvent a;
  a.kind = platform::InputEvent::Kind::Press;
  // Both names are queued before a single Step, so they arrive in one frame, as one physical
  // button would send them.
  for (const char* name : {"Interact", "Submit"}) {
    a.name = name;
    engine().input().Queue(a);
  }
  Step();
  EXPECT_EQ(Hits("quit"), 1);
  EXPECT_EQ(Hits("new_game"), 0);
  // The menu acts on Submit, but Interact came from the same press and must be held back too, or
  // the button would also set something off in the game.
  EXPECT_TRUE(Get<GameButtons>("game").down.empty()) << "the menu's press reached the game";

  // Gamepad B is "Crouch" and "Cancel".
  for (const char* name : {"Crouch", "Cancel"}) {
    a.name = name;
    engine().input().Queue(a);
  }
  Step();
  // Cancel runs the menu's own onCancel list and does not depend on which control is highlighted.
  EXPECT_EQ(Hits("cancel"), 1);
  EXPECT_TRUE(Get<GameButtons>("game").down.empty());
}

TEST_F(NavigationTest, AControlPressedWithThePointerTakesTheHighlight) {
  LoadMenu();
  Step();
  // The slider is 300 right of and 100 below the centre of the 1280x720 screen: 640 + 300 = 940
  // and 360 + 100 = 460.
  Tap(940, 460);  // the slider, right of centre and below
  EXPECT_EQ(Selected(), "volume");
  Press("NavUp");
  EXPECT_EQ(Selected(), "apply");
}

TEST_F(NavigationTest, WithoutAMenuThePressesReachTheGame) {
  LoadMenu();
  // Switched off before the first frame, so the menu has no chance to take a press.
  Obj("menu").SetActive(false);
  Step();
  Press("Interact");
  Press("NavDown");
  EXPECT_EQ(Get<GameButtons>("game").down, (std::vector<std::string>{"Interact", "NavDown"}));
}

TEST_F(NavigationTest, ASliderMovesByStepsAlongItAndTheHighlightLeavesItAcross) {
  // The step is a share of the range: 0.1 of 0..10 is 1. From 5, one press right gives 6 and two
  // left give 4.
  LoadMenu(R"(,"firstSelected":{"object":"volume"},"sliderStep":0.1)");
  Step();
  auto& volume = Get<platform::Slider>("volume");
  Press("NavRight");
  EXPECT_FLOAT_EQ(volume.value(), 6);
  Press("NavLeft");
  Press("NavLeft");
  EXPECT_FLOAT_EQ(volume.value(), 4);
  // Eight steps down from 4 would reach -4, so the value has to stop at the minimum.
  for (int i = 0; i < 8; ++i) Press("NavLeft");
  EXPECT_FLOAT_EQ(volume.value(), 0) << "kept within the range";
  // The slider uses left and right for its value, so up is what still moves the highlight away
  // from it.
  Press("NavUp");
  EXPECT_EQ(Selected(), "apply");
}

TEST_F(NavigationTest, ThePanelOpenedLastHasTheHighlightUntilItCloses) {
  LoadMenu();
  Load(CanvasObject("canvas") + "," + R"({"id":"rx_cancel","components":[{"type":"TestReceiver"}]},)" +
       UiObject("menu", "canvas", "", R"({"type":"MenuNavigation"})") + "," + Button("a", "menu", 0, 0) +
       "," + UiObject("panel", "canvas", "", R"({"type":"MenuNavigation"})") + "," +
       Button("b", "panel", 0, 100));
  // Off during the first frame, so that menu opens first and panel becomes the later one when it
  // is switched on.
  Obj("panel").SetActive(false);
  Step();
  Obj("panel").SetActive(true);
  Step();
  Press("Submit");
  // Only the newer panel may answer Submit. Were both menus to act on it, a would be hit as well.
  EXPECT_EQ(Hits("b"), 1);
  EXPECT_EQ(Hits("a"), 0);
  Obj("panel").SetActive(false);
  Step();
  Press("Submit");
  // With the panel closed, the older menu answers again without being reopened.
  EXPECT_EQ(Hits("a"), 1);
}

TEST_F(NavigationTest, TheHighlightIsDrawnAsAFrameAroundTheControl) {
  // The controls set no colour of their own, so pure green picks out the frame's quads from the
  // rest of the draw list.
  LoadMenu(R"(,"highlightColor":[0,1,0,1],"highlightWidth":5)");
  Step();
  std::vector<platform::UiQuad> quads;
  ui().BuildDrawList(1280, 720, quads);
  // new_game: 200x60 centred at (340, 260) on screen, so the frame spans
  // x 235..445, y 225..295.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  int frameQuads = 0;
  for (const auto& q : quads)
    if (q.color.g == 1 && q.color.r == 0) {
      ++frameQuads;
      x0 = std::min(x0, q.min.x);
      y0 = std::min(y0, q.min.y);
      x1 = std::max(x1, q.max.x);
      y1 = std::max(y1, q.max.y);
    }
  // Four strips, one for each side. The bounds alone would not show this, as one filled quad of
  // the same extent would pass them while covering the control.
  EXPECT_EQ(frameQuads, 4);
  // The button's left edge is at 340 - 100 = 240, and the 5-wide frame lies outside it, which
  // gives 235.
  EXPECT_FLOAT_EQ(x0, 235);
  EXPECT_FLOAT_EQ(x1, 445);
  EXPECT_FLOAT_EQ(y0, 225);
  EXPECT_FLOAT_EQ(y1, 295);
}

}  // namespace
