// Where the Greybox level's hand shows a held item: on every screen from
// 4:3 to 21:9, with and without a phone's notch and corners, the item as the
// hand camera draws it lies on the screen and covers no control, nor the
// crosshair and its prompt, at rest and at the height of the hand's "Use"
// clip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "inventory/inventory.h"
#include "platform/anim/animation.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/greybox_level.h"

namespace creak::testing {
namespace {

using platform::UiRect;
using platform::Vec2;
using platform::Vec3;

struct Screen {
  const char* name;
  int width, height;
  platform::SafeAreaInsets insets;
};

const Screen kScreens[] = {
    {"4:3", 1024, 768, {}},   {"4:3 corners", 2048, 1536, {40, 40, 40, 40}},
    {"16:9", 1280, 720, {}},  {"20:9 notch", 2400, 1080, {100, 0, 100, 60}},
    {"21:9", 2520, 1080, {}}, {"21:9 notch", 2520, 1080, {120, 0, 120, 50}},
};

// What the item must keep clear of.
const char* const kControls[] = {"stick",     "btn_interact", "btn_crouch", "btn_drop",  "btn_unhide",
                                 "btn_pause", "btn_radio",    "btn_ads",    "crosshair", "prompt_text"};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HeldItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().prefs().OpenInMemory();
    platform::Status s = LoadGreyboxLevel(t.engine());
    ASSERT_TRUE(s.ok()) << s.message();
    t.Run(3.2f);
    Inventory& inv = *t.Object("player").GetComponent<Inventory>();
    inv.AddItem(1, t.Object("key_1"));
    ASSERT_EQ(inv.CurrentItemID, 1);
    t.Step();
  }

  /// The screen rect (pixels, top-left origin) that the hand camera draws
  /// the key's box into.
  UiRect ItemOnScreen(const Screen& screen) {
    const platform::GameObject& cam = t.Object("hand_camera");
    const float fov = cam.GetComponent<platform::Camera>()->fieldOfView;
    const float tanHalf = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const platform::Transform& key = t.Object("key_1").transform();
    UiRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (int i = 0; i < 8; ++i) {
      Vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
      Vec3 local = cam.transform().InverseTransformPoint(key.TransformPoint(corner));
      EXPECT_GT(local.z, 0.02f) << "behind the hand camera's near plane";
      Vec2 ndc{local.x / (local.z * tanHalf * aspect), local.y / (local.z * tanHalf)};
      Vec2 px{(ndc.x + 1) * 0.5f * static_cast<float>(screen.width),
              (1 - ndc.y) * 0.5f * static_cast<float>(screen.height)};
      r.min = {std::min(r.min.x, px.x), std::min(r.min.y, px.y)};
      r.max = {std::max(r.max.x, px.x), std::max(r.max.y, px.y)};
    }
    return r;
  }

  void ExpectClear(const char* pose) {
    platform::UiSystem& ui = *platform::UiSystem::Of(t.engine());
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::string(screen.name) + ", " + pose);
      ui.SetScreenSize(screen.width, screen.height);
      ui.SetSafeAreaInsets(screen.insets);
      const UiRect item = ItemOnScreen(screen);
      EXPECT_TRUE(item.min.x >= 0 && item.min.y >= 0 && item.max.x <= static_cast<float>(screen.width) &&
                  item.max.y <= static_cast<float>(screen.height))
          << "the item leaves the screen";
      int checked = 0;
      for (const auto& el : ui.Layout(ui.screenSize()))
        for (const char* id : kControls)
          if (el.object->sceneId() == id) {
            ++checked;
            EXPECT_FALSE(Overlap(item, el.screenRect))
                << "the item [" << item.min.x << ", " << item.min.y << ", " << item.max.x << ", "
                << item.max.y << "] covers " << id << " [" << el.screenRect.min.x << ", "
                << el.screenRect.min.y << ", " << el.screenRect.max.x << ", " << el.screenRect.max.y << "]";
          }
      // btn_ads is hidden until its timer; the others are laid out.
      EXPECT_GE(checked, 9);
    }
  }

  TestEngine t;
};

TEST_F(HeldItemTest, TheHeldKeyCoversNoControlOnAnyScreen) {
  ExpectClear("at rest");
  t.Object("hand_0").GetComponent<platform::Animation>()->Play("Use");
  t.Step(15);  // the clip's reach, a quarter second in
  ExpectClear("reaching");
}

}  // namespace
}  // namespace creak::testing
