// Sliders, buttons and images as designers and game code use them: value
// limits, dragging, value-changed lists, click gating, fill limits, toggles.

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using platform::Button;
using platform::Image;
using platform::RectTransform;
using platform::Slider;
using uitest::CanvasObject;
using uitest::Receiver;
using uitest::UiObject;

class WidgetsTest : public uitest::UiTest {
 protected:
  // A volume slider: 400x40 centred at canvas (640, 360), so its track runs
  // from screen x 440 to 840 at screen y 360. A fill area stretched over the
  // track, a handle slide area with the knob.
  void LoadSlider(const std::string& sliderFields) {
    Load(
        CanvasObject("canvas") + "," + R"({"id":"rx","components":[{"type":"TestReceiver"}]},)" +
        UiObject(
            "slider", "canvas", R"("sizeDelta":[400,40])",
            R"({"type":"Image"},{"type":"Slider","fillRect":{"object":"fill"},"handleRect":{"object":"handle"})" +
                (sliderFields.empty() ? "" : "," + sliderFields) + "}") +
        "," + UiObject("fillArea", "slider", R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])") +
        "," +
        UiObject("fill", "fillArea", R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])",
                 R"({"type":"Image"})") +
        "," + UiObject("handleArea", "slider", R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0])") +
        "," +
        UiObject("handle", "handleArea", R"("anchorMin":[0,0],"anchorMax":[0,1],"sizeDelta":[20,0])",
                 R"({"type":"Image"})"));
  }
  Slider& slider() { return Get<Slider>("slider"); }
};

TEST_F(WidgetsTest, SliderValuesStayInTheRange) {
  struct Case {
    float min, max;
    bool whole;
    float set;
    float want;
  };
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f},
      {0, 1, false, 2, 1},
      {0, 1, false, -1, 0},
      {0, 100, true, 49.6f, 50},
      {0, 100, true, 49.4f, 49},
      {10, 20, false, 15, 15},
      {10, 20, false, 0, 10},
      {5, 1, false, 3, 5},  // reversed range reads as its minimum
      {0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  LoadSlider("");
  for (const Case& c : cases) {
    slider().minValue = c.min;
    slider().maxValue = c.max;
    slider().wholeNumbers = c.whole;
    slider().SetValue(c.set);
    EXPECT_FLOAT_EQ(slider().value(), c.want) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST_F(WidgetsTest, ASceneMayGiveTheValueBeforeTheRange) {
  LoadSlider(R"("value":50,"minValue":0,"maxValue":100)");
  EXPECT_FLOAT_EQ(slider().value(), 50);
  EXPECT_FLOAT_EQ(slider().normalizedValue(), 0.5f);
  // The knob and the bar already show it.
  EXPECT_FLOAT_EQ(Get<RectTransform>("fill").anchorMax.x, 0.5f);
  EXPECT_FLOAT_EQ(Get<RectTransform>("handle").anchorMin.x, 0.5f);
}

TEST_F(WidgetsTest, DraggingAlongTheTrackSetsTheValue) {
  LoadSlider(R"("minValue":0,"maxValue":100,"value":50,"wholeNumbers":true)");
  Pointer("down", 540, 360);  // a quarter along
  Step();
  EXPECT_FLOAT_EQ(slider().value(), 25);
  Pointer("drag", 740, 300);  // three quarters; off the slider vertically still counts
  Step();
  EXPECT_FLOAT_EQ(slider().value(), 75);
  Pointer("drag", 2000, 360);  // past the end
  Step();
  EXPECT_FLOAT_EQ(slider().value(), 100);
  Pointer("up", 2000, 360);
  Step();

  // Pressing the knob's own image moves the slider (the press bubbles up).
  EXPECT_NEAR(Get<RectTransform>("handle").screenRect().center().x, 840, 1e-3);
  Pointer("down", 835, 360);
  Step();
  EXPECT_NEAR(slider().value(), 99, 1e-3);  // 395 of 400 along, rounded
  EXPECT_NEAR(Get<RectTransform>("fill").screenRect().max.x, 440 + 0.99f * 400, 1e-2);
}

TEST_F(WidgetsTest, ALockedSliderIgnoresPointers) {
  LoadSlider(R"("value":0.5,"interactable":false)");
  Tap(440, 360);
  EXPECT_FLOAT_EQ(slider().value(), 0.5f);
}

TEST_F(WidgetsTest, ValueChangedRunsOncePerChange) {
  LoadSlider(R"("onValueChanged":[{"object":"rx","component":"TestReceiver","method":"Hit"},)"
             R"({"object":"rx","component":"TestReceiver","method":"SetLevel","arg":7}])");
  auto& rx = Get<Receiver>("rx");
  slider().SetValue(0.25f);
  slider().SetValue(0.25f);  // unchanged: nothing runs
  slider().SetValue(3);      // clamps to 1
  slider().SetValue(5);      // still 1
  slider().SetValueWithoutNotify(0);
  EXPECT_EQ(rx.hits, 2);
  EXPECT_EQ(rx.levels, (std::vector<float>{7, 7}));
  EXPECT_FLOAT_EQ(slider().value(), 0);
  // A drag that does not move the value does not run it either.
  Pointer("down", 440, 360);
  Pointer("drag", 300, 360);
  Step();
  EXPECT_EQ(rx.hits, 2);
}

class ButtonTest : public uitest::UiTest {
 protected:
  void LoadButton(const std::string& fields) {
    Load(
        CanvasObject("canvas") + "," + R"({"id":"rx","components":[{"type":"TestReceiver"}]},)" +
        UiObject(
            "button", "canvas", R"("sizeDelta":[200,80])",
            R"({"type":"Image"},{"type":"Button","onClick":[{"object":"rx","component":"TestReceiver","method":"Hit"}])" +
                (fields.empty() ? "" : "," + fields) + "}") +
        "," + UiObject("label", "button", "", R"({"type":"Text","text":"Continue"})"));
  }
  int hits() { return Get<Receiver>("rx").hits; }
  // What the runner's `click OBJECT_ID` does.
  platform::Status ClickByName() { return platform::InvokeMethod(Get<Button>("button"), "Click", {}); }
};

TEST_F(ButtonTest, ATapOrAClickByNameRunsOnClickOnce) {
  LoadButton("");
  Tap(640, 360);
  EXPECT_EQ(hits(), 1);
  ASSERT_TRUE(ClickByName().ok());
  EXPECT_EQ(hits(), 2);
  // Pressed on the button, released elsewhere: no click.
  Pointer("down", 640, 360);
  Step();
  EXPECT_TRUE(Get<Button>("button").pressed());
  Pointer("up", 100, 100);
  Step();
  EXPECT_FALSE(Get<Button>("button").pressed());
  EXPECT_EQ(hits(), 2);
}

TEST_F(ButtonTest, OnlyAnInteractableVisibleButtonClicks) {
  struct Case {
    const char* what;
    std::function<void(ButtonTest&)> arrange;
    int hits;  // after one tap and one click by name
  };
  const Case cases[] = {
      {"interactable", [](ButtonTest&) {}, 2},
      {"not interactable", [](ButtonTest& t) { t.Get<Button>("button").interactable = false; }, 0},
      {"object hidden", [](ButtonTest& t) { t.Obj("button").SetActive(false); }, 0},
      {"component disabled", [](ButtonTest& t) { t.Get<Button>("button").SetEnabled(false); }, 0},
  };
  for (const Case& c : cases) {
    LoadButton("");
    c.arrange(*this);
    Tap(640, 360);
    EXPECT_TRUE(ClickByName().ok());
    EXPECT_EQ(hits(), c.hits) << c.what;
  }
  // Made interactable again, it works again.
  LoadButton(R"("interactable":false)");
  Tap(640, 360);
  Get<Button>("button").interactable = true;
  Tap(640, 360);
  EXPECT_EQ(hits(), 1);
}

TEST_F(WidgetsTest, FillAmountIsClampedOnEveryWrite) {
  struct Case {
    float set;
    float want;
  };
  const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {2, 1},
                        {1, 1},       {0, 0},     {std::numeric_limits<float>::quiet_NaN(), 0}};
  Load(CanvasObject("canvas") + "," + UiObject("bar", "canvas", "", R"({"type":"Image","fillAmount":5})"));
  auto& bar = Get<Image>("bar");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1);  // from the scene
  for (const Case& c : cases) {
    bar.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.want) << c.set;
  }
  // The loading bar's rule: progress / 0.003, full from 0.003 on.
  bar.SetFillAmount(0.0015f / 0.003f);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.5f);
  bar.SetFillAmount(0.9f / 0.003f);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
}

TEST_F(WidgetsTest, ATapFlipsAToggleItsCheckFollowsAndOnlyAChangeRunsTheList) {
  // A 100x100 box centred on the screen: screen x 590..690, y 310..410.
  Load(CanvasObject("canvas") + "," + R"({"id":"rx","components":[{"type":"TestReceiver"}]},)" +
       UiObject("box", "canvas", R"("sizeDelta":[100,100])",
                R"({"type":"Image"},{"type":"Toggle","graphic":{"object":"check","component":"Image"},)"
                R"("onValueChanged":[{"object":"rx","component":"TestReceiver","method":"Hit"}]})") +
       "," + UiObject("check", "box", R"("sizeDelta":[60,60])", R"({"type":"Image","raycastTarget":false})"));
  auto& toggle = Get<platform::Toggle>("box");
  auto& check = Get<Image>("check");
  auto& rx = Get<Receiver>("rx");
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled()) << "the check shows the value from the start";
  Tap(640, 360);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.enabled());
  EXPECT_EQ(rx.hits, 1);
  Tap(100, 100);  // beside it
  EXPECT_TRUE(toggle.isOn());
  toggle.SetIsOn(true);  // unchanged: nothing runs
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check.enabled());
  EXPECT_EQ(rx.hits, 1);
  toggle.interactable = false;
  Tap(640, 360);
  toggle.Flip();
  EXPECT_FALSE(toggle.isOn()) << "a locked toggle ignores taps and Flip";
  EXPECT_EQ(rx.hits, 1);
  toggle.interactable = true;
  ASSERT_TRUE(platform::InvokeMethod(toggle, "Flip", {}).ok());
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(rx.hits, 2);
}

}  // namespace
