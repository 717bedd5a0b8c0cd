#include "platform/ui/ui_module.h"

#include <memory>

#include "platform/app/platform_options.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/look_pad.h"
#include "platform/ui/menu_navigation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_button.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

bool EnabledOf(const Graphic& g) { return g.enabled(); }
void SetEnabledOf(Graphic& g, bool on) { g.SetEnabled(on); }

template <class T>
void GraphicFields(TypeRegistry& r, TypeBuilder<T>& b) {
  if (&r == &TypeRegistry::Global() && r.Find("Graphic")) {
    b.Inherit("Graphic");
  } else {
    b.template Property<bool>("enabled", EnabledOf, SetEnabledOf)
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
  }
}

}  // namespace

void RegisterUiTypes(TypeRegistry& r) {
  r.Add<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Getter("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); });

  r.Add<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Getter("size", [](const RectTransform& t) { return t.rect().size(); })
      .Getter("screenRect", [](const RectTransform& t) {
        // Pixels, top-left origin: [left, top, right, bottom].
        UiRect s = t.screenRect();
        Value v = Value::MakeArray();
        for (float f : {s.min.x, s.min.y, s.max.x, s.max.y}) v.Push(Value(static_cast<double>(f)));
        return v;
      });
  r.Add<SafeArea>("SafeArea");

  r.AddAbstract<Graphic>("Graphic")
      .Property<bool>("enabled", EnabledOf, SetEnabledOf)
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);

  auto image = r.Add<Image>("Image");
  GraphicFields(r, image);
  image
      .Property<float>(
          "fillAmount", [](const Image& i) { return i.fillAmount(); },
          [](Image& i, float v) { i.SetFillAmount(v); })
      .Enum("fillMethod", &Image::fillMethod, {{"Horizontal", 0}, {"Vertical", 1}})
      .Field("fillOrigin", &Image::fillOrigin);

  auto text = r.Add<Text>("Text");
  GraphicFields(r, text);
  text.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Enum("alignment", &Text::alignment,
            {{"UpperLeft", 0},
             {"UpperCenter", 1},
             {"UpperRight", 2},
             {"MiddleLeft", 3},
             {"MiddleCenter", 4},
             {"MiddleRight", 5},
             {"LowerLeft", 6},
             {"LowerCenter", 7},
             {"LowerRight", 8}})
      .Field("wrap", &Text::wrap);

  r.Add<Slider>("Slider")
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Property<float>(
          "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.LoadValue(v); })
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Enum("direction", &Slider::direction,
            {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}})
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Getter("normalizedValue", [](const Slider& s) { return s.normalizedValue(); });

  r.Add<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Getter("pressed", [](const Button& b) { return b.pressed(); })
      .Method("Click", &Button::Click);

  r.Add<TouchButton>("TouchButton")
      .Field("buttonName", &TouchButton::buttonName)
      .Getter("pressed", [](const TouchButton& b) { return b.pressed(); });

  r.Add<MenuNavigation>("MenuNavigation")
      .Field("firstSelected", &MenuNavigation::firstSelected)
      .Field("onCancel", &MenuNavigation::onCancel)
      .Field("sliderStep", &MenuNavigation::sliderStep)
      .Field("highlightColor", &MenuNavigation::highlightColor)
      .Field("highlightWidth", &MenuNavigation::highlightWidth)
      .State("selected", &MenuNavigation::selected);

  r.Add<LookPad>("LookPad")
      .Field("horizontalAxisName", &LookPad::horizontalAxisName)
      .Field("verticalAxisName", &LookPad::verticalAxisName)
      .Field("scale", &LookPad::scale)
      .Getter("value", [](const LookPad& p) { return p.value(); });
}

void InstallUi(Engine& engine, const PlatformOptions& options) {
  auto ui = std::make_unique<UiSystem>(options.width, options.height);
  ui->SetSafeAreaInsets(options.safeAreaInsets);
  engine.AddSubsystem(std::move(ui));
}

}  // namespace platform
