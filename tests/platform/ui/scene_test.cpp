// UI components as level files write them: a pause panel with a title, a
// volume slider and a button, loaded, dumped and refused when wrong.

#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

// Several references point forward: the slider names its fill and knob, and the button names the
// settings object, before those are listed. Loading therefore has to resolve ids across the whole
// scene. The fill reference also names a component while the knob's gives only the object, so both
// spellings are exercised.
const char* const kPausePanel = R"({"scene":"PauseUi","objects":[
  {"id":"hud","name":"HUD","components":[
    {"type":"Canvas","referenceResolution":[1280,720],"matchWidthOrHeight":1,"sortingOrder":0}]},
  {"id":"pause_panel","name":"PausePanel","parent":"hud","components":[
    {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
    {"type":"Image","color":[0,0,0,0.6]}]},
  {"id":"title","parent":"pause_panel","components":[
    {"type":"RectTransform","anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],
     "sizeDelta":[600,80],"anchoredPosition":[0,-40]},
    {"type":"Text","text":"Paused","fontSize":48,"alignment":"MiddleCenter","color":[1,1,1,1]}]},
  {"id":"volume","parent":"pause_panel","components":[
    {"type":"RectTransform","sizeDelta":[400,40],"anchoredPosition":[0,40]},
    {"type":"Image","color":[0.2,0.2,0.2,1]},
    {"type":"Slider","minValue":0,"maxValue":1,"value":0.8,
     "fillRect":{"object":"volume_fill","component":"RectTransform"},
     "handleRect":{"object":"volume_knob"}}]},
  {"id":"volume_fill","parent":"volume","components":[
    {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
    {"type":"Image","color":[0.7,0.1,0.1,1]}]},
  {"id":"volume_knob","parent":"volume","components":[
    {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,1],"sizeDelta":[24,8]},
    {"type":"Image","color":[1,1,1,1]}]},
  {"id":"apply","parent":"pause_panel","components":[
    {"type":"RectTransform","sizeDelta":[240,70],"anchoredPosition":[0,-80]},
    {"type":"Image","color":[0.3,0.3,0.3,1],"enabled":true},
    {"type":"Button","interactable":true,
     "onClick":[{"object":"settings","component":"TestReceiver","method":"Hit"}]}]},
  {"id":"apply_label","parent":"apply","components":[
    {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
    {"type":"Text","text":"Apply","fontSize":28,"alignment":"MiddleCenter"}]},
  {"id":"settings","components":[{"type":"TestReceiver"}]}
]})";

// The fixture's constructor registers TestReceiver, which the panel's settings object needs in
// order to load.
class UiSceneTest : public uitest::UiTest {};

// Goes through the component's own type info, so a reference to the base class is enough to dump
// the fields of the concrete type.
platform::Value Dump(const platform::Component& c) { return c.typeInfo()->Dump(c); }

TEST_F(UiSceneTest, APausePanelLoadsAndWorks) {
  // The text is already a whole scene, so it goes straight to the engine helper; the fixture's
  // Load would wrap it in a second scene object.
  te.Load(kPausePanel);
  auto& slider = Get<platform::Slider>("volume");
  EXPECT_FLOAT_EQ(slider.value(), 0.8f);
  // The scene writes 1 for this anchor, so reading 0.8 shows that the slider has already placed
  // its fill, before the test steps a frame.
  EXPECT_FLOAT_EQ(Get<platform::RectTransform>("volume_fill").anchorMax.x, 0.8f);
  EXPECT_EQ(Get<platform::Text>("title").alignment, platform::TextAnchor::MiddleCenter);
  // The title hangs 40 units below the top edge: canvas y 600..680.
  EXPECT_NEAR(Get<platform::RectTransform>("title").canvasRect().max.y, 680, 1e-3);

  // Tapping the button (canvas (640, 280), screen y 440) runs its list.
  Tap(640, 440);
  EXPECT_EQ(Get<uitest::Receiver>("settings").hits, 1);
  // Dragging the slider to its left end.
  Pointer("down", 440, 320);
  // The track is 400 wide and centred on x 640, so it starts at 640 - 200 = 440; its centre at
  // canvas y 400 is screen y 320. The press alone moves the value from 0.8 to 0, with no drag
  // event needed.
  Step();
  EXPECT_FLOAT_EQ(slider.value(), 0);
}

TEST_F(UiSceneTest, DumpsShowWhatDesignersSet) {
  te.Load(kPausePanel);
  platform::Value slider = Dump(Get<platform::Slider>("volume"));
  EXPECT_EQ(*slider.Find("value"), platform::Value(0.8f));
  // A reference dumps as the plain id of its object, although the scene wrote it as an object with
  // a component name.
  EXPECT_EQ(*slider.Find("fillRect"), platform::Value("volume_fill"));
  platform::Value image = Dump(Get<platform::Image>("pause_panel"));
  EXPECT_EQ(*image.Find("enabled"), platform::Value(true));
  // The scene does not set this field, so the dump must include defaults as well as the values
  // written in the file.
  EXPECT_EQ(*image.Find("fillAmount"), platform::Value(1.0f));
  EXPECT_EQ(*image.Find("color"), platform::Value(platform::Color{0, 0, 0, 0.6f}));
  Get<platform::Image>("pause_panel").SetEnabled(false);
  // Dumped again after the change, because a dump is a separate value and the one taken above is
  // not expected to follow the component.
  EXPECT_EQ(*Dump(Get<platform::Image>("pause_panel")).Find("enabled"), platform::Value(false));
  EXPECT_EQ(*Dump(Get<platform::Text>("title")).Find("text"), platform::Value("Paused"));
  EXPECT_EQ(*Dump(Get<platform::Button>("apply")).Find("interactable"), platform::Value(true));
  // The fixture's 1280x720 screen equals the reference resolution, so the computed factor is
  // exactly 1.
  EXPECT_EQ(*Dump(Get<platform::Canvas>("hud")).Find("scaleFactor"), platform::Value(1.0f));
  // Image and Text are found as Graphics by type name.
  EXPECT_EQ(Obj("title").GetComponentByTypeName("Graphic"), &Get<platform::Text>("title"));
}

TEST_F(UiSceneTest, BadFieldsAreRefusedNamingTheField) {
  struct Case {
    const char* component;
    const char* field;
  };
  // Each component has a single mistake, so the field named in the error is unambiguous. They
  // cover a value of the wrong kind, an unknown enum name, a reference to an id not in the scene,
  // an array that is too short, and a key the type does not have: the touch button's field is
  // buttonName.
  const Case cases[] = {
      {R"({"type":"Image","fillAmount":"full"})", "fillAmount"},
      {R"({"type":"Image","fillMethod":"Radial"})", "fillMethod"},
      {R"({"type":"Text","alignment":"Middle"})", "alignment"},
      {R"({"type":"Slider","value":true})", "value"},
      {R"({"type":"Button","onClick":[{"object":"nobody","method":"Hit"}]})", "onClick"},
      {R"({"type":"RectTransform","pivot":[0.5]})", "pivot"},
      {R"({"type":"Canvas","referenceResolution":"720p"})", "referenceResolution"},
      {R"({"type":"TouchButton","button":"Interact"})", "button"},
  };
  for (const Case& c : cases) {
    std::string scene =
        std::string(R"({"scene":"Bad","objects":[{"id":"x","components":[)") + c.component + "]}]}";
    // Loads through the scene manager directly to get the status back, since here a refusal is the
    // expected result.
    platform::Status s = engine().scenes().LoadFromText(scene, "bad.json");
    // An assert, because the message checked next only means something after a failure; it ends
    // the whole test, so later cases do not run.
    ASSERT_FALSE(s.ok()) << c.component;
    // The quotes are part of the search, so "button" is not satisfied by a message that only
    // mentions TouchButton or buttonName, nor "value" by one about minValue.
    EXPECT_NE(s.message().find(std::string("\"") + c.field + "\""), std::string::npos) << s.message();
  }
}

}  // namespace
