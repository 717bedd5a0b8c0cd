// Pointer routing: which element a finger lands on (topmost target, by
// sibling order and canvas order, only active enabled raycast targets),
// bubbling to the handler above it, and each finger keeping its target
// until it lifts.

#include "ui_fixture.h"

namespace {

using uitest::CanvasObject;
using uitest::UiObject;

class RoutingTest : public uitest::UiTest {
 protected:
  // Canvas-space boxes (lower-left corner, size), all on a 1280x720 screen
  // at scale 1, so screen y = 720 - canvas y.
  static std::string Box(float x, float y, float w, float h) {
    return R"("anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[)" + std::to_string(w) + "," +
           std::to_string(h) + R"(],"anchoredPosition":[)" + std::to_string(x) + "," + std::to_string(y) +
           "]";
  }
  static std::string Log(const std::string& label) {
    return R"({"type":"TestPointerLog","label":")" + label + R"("})";
  }
  static std::string Image(const std::string& extra = "") {
    return R"({"type":"Image")" + (extra.empty() ? "" : "," + extra) + "}";
  }

  void LoadOverlaps() {
    // The "top" canvas is listed first but sorts above "main".
    Load(CanvasObject("top", R"("sortingOrder":5)") + "," +
         UiObject("g", "top", Box(550, 0, 100, 100), Image() + "," + Log("G")) + "," + CanvasObject("main") +
         "," + UiObject("a", "main", Box(0, 0, 400, 400), Image() + "," + Log("A")) + "," +
         UiObject("c", "a", Box(250, 250, 100, 100), Image() + "," + Log("C")) + "," +
         UiObject("h", "a", Box(0, 0, 50, 50), Image()) + "," +  // no handler: bubbles to A
         UiObject("d", "a", Box(0, 300, 50, 50), Image(R"("raycastTarget":false)") + "," + Log("D")) + "," +
         UiObject("e", "a", Box(100, 300, 50, 50), Image(R"("enabled":false)") + "," + Log("E")) + "," +
         R"({"id":"hidden","parent":"a","active":false,"components":[{"type":"RectTransform",)" +
         Box(200, 300, 50, 50) + "}," + Image() + "," + Log("F") + "]}," +
         UiObject("b", "main", Box(300, 0, 300, 300), Image() + "," + Log("B")) + "," +
         UiObject("label", "main", Box(700, 0, 100, 100),
                  R"({"type":"Text","text":"x"})" + std::string(",") + Log("T")));
  }
};

TEST_F(RoutingTest, APressGoesToTheTopmostActiveRaycastTarget) {
  LoadOverlaps();
  struct Case {
    const char* what;
    float x, y;            // canvas units
    const char* receiver;  // label, or "" for nobody
  };
  const Case cases[] = {
      {"only the first sibling", 180, 380, "A"},
      {"overlap: the later sibling is on top", 350, 100, "B"},
      {"a child of the earlier sibling stays under the later one", 320, 280, "B"},
      {"the child where it is not covered", 280, 340, "C"},
      {"an image that takes no pointers is skipped", 20, 320, "A"},
      {"a disabled image is skipped", 120, 320, "A"},
      {"an inactive object is skipped", 220, 320, "A"},
      {"an image without a handler bubbles to its parent", 20, 20, "A"},
      {"a higher canvas wins, though made first", 580, 50, "G"},
      {"text takes no pointers by default", 750, 50, ""},
      {"empty screen", 1000, 600, ""},
  };
  for (const Case& c : cases) {
    float sx = c.x, sy = 720 - c.y;
    Pointer("down", sx, sy);
    Pointer("up", sx, sy);
    Step();
    std::vector<std::string> want;
    if (*c.receiver) {
      std::string r = c.receiver;
      want = {r + " down 0", r + " up 0", r + " click 0"};
    }
    EXPECT_EQ(TakeEvents(), want) << c.what;
  }
}

TEST_F(RoutingTest, AFingerKeepsItsTargetUntilItLifts) {
  LoadOverlaps();
  // Down on A, drag across B and off every element, lift over B: A gets it
  // all, and no click since the finger did not lift over A.
  Pointer("down", 100, 620);
  Step();
  Pointer("drag", 350, 620);
  Pointer("drag", 1000, 100);
  Step();
  Pointer("up", 350, 620);
  Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A down 0", "A drag 0", "A drag 0", "A up 0"}));

  // Leaving and coming back before lifting still clicks.
  Pointer("down", 100, 620);
  Pointer("drag", 1000, 100);
  Pointer("up", 120, 600);
  Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A down 0", "A drag 0", "A up 0", "A click 0"}));
}

TEST_F(RoutingTest, TwoFingersAreRoutedIndependently) {
  LoadOverlaps();
  Pointer("down", 100, 620, 0);  // A
  Pointer("down", 580, 670, 1);  // G
  Step();
  Pointer("drag", 590, 660, 1);
  Pointer("drag", 110, 610, 0);
  Pointer("up", 590, 660, 1);
  Step();
  Pointer("drag", 120, 600, 0);
  Step();
  Pointer("up", 120, 600, 0);
  Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A down 0", "G down 1", "G drag 1", "A drag 0", "G up 1",
                                                    "G click 1", "A drag 0", "A up 0", "A click 0"}));
  EXPECT_EQ(ui().PressedBy(0), nullptr);
}

TEST_F(RoutingTest, StrayEventsAreIgnoredAndARepeatedDownEndsTheFirst) {
  LoadOverlaps();
  Pointer("drag", 100, 620, 3);  // never went down
  Pointer("up", 100, 620, 3);
  Step();
  EXPECT_TRUE(TakeEvents().empty());

  Pointer("down", 100, 620);  // A
  Step();
  Pointer("down", 350, 620);  // same finger again, now on B: A's press ends, no click
  Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A down 0", "A up 0", "B down 0"}));
  EXPECT_EQ(ui().PressedBy(0), &Obj("b"));
}

TEST_F(RoutingTest, HiddenOrDestroyedTargetsStopReceiving) {
  LoadOverlaps();
  Pointer("down", 100, 620, 0);  // A
  Pointer("down", 350, 620, 1);  // B
  Step();
  Obj("a").SetActive(false);
  engine().Destroy(Obj("b"));
  Step();
  Pointer("drag", 110, 620, 0);
  Pointer("up", 110, 620, 0);
  Pointer("up", 350, 620, 1);
  Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A down 0", "B down 1"}));
  // With A hidden, the same point now reaches nothing.
  Tap(100, 620);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(RoutingTest, TheDownIsHandledInItsFrameWithLocalCoordinates) {
  LoadOverlaps();
  Pointer("down", 100, 620);
  Step();
  // The down was handled during the frame in which it was queued.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A down 0"}));
  EXPECT_EQ(ui().PressedBy(0), &Obj("a"));
  auto& log = Get<uitest::PointerLog>("a");
  EXPECT_NEAR(log.lastLocal.x, 100, 1e-3);  // A's pivot is its lower-left corner
  EXPECT_NEAR(log.lastLocal.y, 100, 1e-3);
}

}  // namespace
