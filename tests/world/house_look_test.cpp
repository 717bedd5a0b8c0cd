// How the House looks: a picture from each room's viewpoint (its `view_*`
// object) through the player's own camera, at the default brightness, is
// dark but readable: a mean luminance between 0.04 and 0.5 with under 1% of
// the pixels clipped. Keys, doors and the way out stand apart from the wall
// or surface behind them by at least 0.15 in luminance, so they can be found
// in the dark.
//
// The pictures need an OpenGL ES 3.0 context: without one these tests fail,
// they never skip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "scenarios/engine/render_fixture.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/house_level.h"

namespace creak::testing {
namespace {

using platform::Vec3;

struct Exposure {
  double meanLuma = 0;
  double clipped = 0;  // fraction of pixels at full white in a channel, or pure black
};

Exposure Measure(const Picture& pic) {
  Exposure e;
  size_t clipped = 0;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      const uint8_t* p = pic.At(x, y);
      e.meanLuma += pic.Luma(x, y);
      if (std::max({p[0], p[1], p[2]}) >= 255 || std::max({p[0], p[1], p[2]}) == 0) ++clipped;
    }
  const double n = static_cast<double>(pic.width) * pic.height;
  e.meanLuma /= n;
  e.clipped = static_cast<double>(clipped) / n;
  return e;
}

TEST(HouseLookTest, EveryRoomsViewIsDarkButReadableAtTheDefaultBrightness) {
  ASSERT_TRUE(NoContextReason().empty())
      << "the House's pictures cannot be drawn here: " << NoContextReason();
  auto engine = MakeDrawingEngine(640, 360);
  engine->prefs().OpenInMemory();
  platform::Status s = LoadHouseLevel(*engine);
  ASSERT_TRUE(s.ok()) << s.message();
  // Past the lives screen and the fade that reveals the level.
  for (int i = 0; i < 6 * 60; ++i) engine->Step(1 / 60.f);

  std::vector<std::string> views = HouseViews(*engine);
  EXPECT_GE(views.size(), 8u);
  for (const std::string& id : views) {
    SCOPED_TRACE(id);
    // The main camera's picture from the viewpoint (as `screenshot FILE
    // VIEW_ID` takes it): the room alone, no UI.
    const platform::Transform& view = engine->FindById(id)->transform();
    Picture pic;
    pic.width = 320;
    pic.height = 180;
    platform::Status drawn = platform::Renderer::Of(*engine)->RenderImageFrom(
        *engine, pic.width, pic.height, view.position(), view.rotation(), pic.rgba);
    ASSERT_TRUE(drawn.ok()) << drawn.message();
    Exposure e = Measure(pic);
    std::printf("%-16s mean luminance %.3f, clipped %.2f%%\n", id.c_str(), e.meanLuma, 100 * e.clipped);
    EXPECT_GE(e.meanLuma, 0.04);
    EXPECT_LE(e.meanLuma, 0.5);
    EXPECT_LT(e.clipped, 0.01);
  }
}

// The luminance of a surface's colour under white light: its colour times
// its texture's mean (the pattern multiplies the colour).
double SurfaceLuma(const platform::MeshRenderer& r) {
  static std::map<platform::TextureKind, double> means;
  auto [it, fresh] = means.try_emplace(r.texture, 1.0);
  if (fresh && r.texture != platform::TextureKind::None) {
    std::vector<uint8_t> px = platform::BuildTexture(r.texture);
    double sum = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      sum += (0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2]) / 255;
    it->second = sum / (static_cast<double>(px.size()) / 4);
  }
  return (0.299 * r.color.r + 0.587 * r.color.g + 0.114 * r.color.b) * it->second;
}

// The first MeshRenderer of `o` or of its first descendant that has one.
const platform::MeshRenderer* LookOf(const platform::GameObject& o) {
  if (const auto* r = o.GetComponent<platform::MeshRenderer>()) return r;
  for (int i = 0; i < o.transform().childCount(); ++i)
    if (const auto* r = LookOf(o.transform().GetChild(i)->gameObject())) return r;
  return nullptr;
}

// What lies behind `from` along `direction` on the walls' and furniture's
// layer (0), or null.
const platform::MeshRenderer* Behind(platform::Engine& engine, Vec3 from, Vec3 direction) {
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(engine, from, direction, 2.0f, hit, platform::LayerMask::Of(0)))
    return nullptr;
  return hit.gameObject ? LookOf(*hit.gameObject) : nullptr;
}

TEST(HouseLookTest, KeysDoorsAndTheWayOutStandApartFromWhatIsBehindThem) {
  TestEngine t;
  t.engine().prefs().OpenInMemory();
  platform::Status s = LoadHouseLevel(t.engine());
  ASSERT_TRUE(s.ok()) << s.message();
  t.Step();
  int checked = 0;
  for (const RouteStep& step : HouseRoute(t.engine())) {
    SCOPED_TRACE(step.verb + " " + step.id);
    platform::GameObject& o = t.Object(step.id);
    const platform::Transform& tr = o.transform();
    const platform::MeshRenderer* look = nullptr;
    const platform::MeshRenderer* behind = nullptr;
    if (step.verb == "take") {
      // A key lies on a surface: that surface is behind it.
      look = LookOf(o);
      behind = Behind(t.engine(), tr.position() + Vec3{0, 0.05f, 0}, Vec3{0, -1, 0});
    } else if (step.verb == "open" && o.GetComponent<platform::Animation>()) {
      // A door: its leaf against the wall beside its hinge (the hinge is
      // the root; the leaf runs along its +X).
      // From either face, the wall 0.3 m beside the opening.
      look = LookOf(o);
      Vec3 beside = tr.position() + Vec3{0, 1.2f, 0} - tr.right() * 0.3f;
      behind = Behind(t.engine(), beside - tr.forward() * 0.5f, tr.forward());
      const platform::MeshRenderer* other = Behind(t.engine(), beside + tr.forward() * 0.5f, -tr.forward());
      if (behind && other &&
          std::fabs(SurfaceLuma(*other) - SurfaceLuma(*look)) <
              std::fabs(SurfaceLuma(*behind) - SurfaceLuma(*look)))
        behind = other;
    } else {
      continue;
    }
    ASSERT_NE(look, nullptr);
    ASSERT_NE(behind, nullptr) << "nothing behind it";
    double a = SurfaceLuma(*look), b = SurfaceLuma(*behind);
    std::printf("%-24s %.3f against %s %.3f\n", step.id.c_str(), a, behind->gameObject().sceneId().c_str(),
                b);
    EXPECT_GE(std::fabs(a - b), 0.15) << "against " << behind->gameObject().sceneId();
    ++checked;
  }
  EXPECT_GE(checked, 6);
}

}  // namespace
}  // namespace creak::testing
