// MeshRenderer, Camera and Light in scene files: names in, names out,
// unknown names refused with a message that says what is wrong.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/type_registry.h"
#include "scenarios/engine/render_fixture.h"

namespace creak::testing {
namespace {

// Loads one-object scenes from JSON text into a drawing engine and checks the name mapping in both
// directions: good fields are dumped back from the live component and compared, and bad ones must
// make the load fail with a message that quotes the culprit. The wrapper takes several components
// when they are separated by commas. It fixes the id as "thing", which the dump helper looks up,
// so the two must agree.
std::string OneObject(const std::string& component) {
  return R"({"scene": "S", "objects": [{"id": "thing", "components": [)" + component + "]}]}";
}

platform::Value Dump(platform::Engine& engine, const char* type) {
  // Neither lookup is checked for null, so call this only after a load that succeeded, with a type
  // the scene contains.
  auto* c = engine.FindById("thing")->GetComponentByTypeName(type);
  return c->typeInfo()->Dump(*c);
}

TEST(RenderComponents, SceneFieldsReadAndDumpByName) {
  auto engine = MakeDrawingEngine();
  ASSERT_TRUE(
      engine->scenes()
          .LoadFromText(OneObject(R"({"type": "MeshRenderer", "mesh": "capsule", "color": [0.2, 0.3, 0.4],
                                               "texture": "planks", "textureScale": 2},
                                              {"type": "Camera", "fieldOfView": 70, "cullingMask": [0, 9], "depth": 1},
                                              {"type": "Light", "kind": "spot", "range": 6, "intensity": 2,
                                               "spotAngle": 45, "color": [1, 0.5, 0]})"),
                        "fields")
          .ok());
  platform::Value mesh = Dump(*engine, "MeshRenderer");
  EXPECT_EQ(mesh.Find("mesh")->AsString(), "capsule");
  EXPECT_EQ(mesh.Find("texture")->AsString(), "planks");
  EXPECT_EQ(mesh.Find("textureScale")->AsNumber(), 2);
  platform::Value cam = Dump(*engine, "Camera");
  // The scene lists layer numbers but the dump gives a bit mask: layers 0 and 9 become 1 + 512 =
  // 513.
  EXPECT_EQ(cam.Find("cullingMask")->AsInt(), (1 << 0) | (1 << 9));
  EXPECT_EQ(cam.Find("fieldOfView")->AsNumber(), 70);
  platform::Value light = Dump(*engine, "Light");
  EXPECT_EQ(light.Find("kind")->AsString(), "spot");
  EXPECT_EQ(light.Find("spotAngle")->AsNumber(), 45);
}

TEST(RenderComponents, UnknownNamesAreRefusedAtLoad) {
  struct Case {
    const char* component;
    // The bad name itself when the value is an unknown string, or the field's name when the value
    // has the wrong type, as with mesh 3.
    const char* mentions;
  };
  for (Case c : {Case{R"({"type": "MeshRenderer", "mesh": "pyramid"})", "pyramid"},
                 Case{R"({"type": "MeshRenderer", "mesh": 3})", "mesh"},
                 Case{R"({"type": "MeshRenderer", "texture": "marble"})", "marble"},
                 Case{R"({"type": "Light", "kind": "laser"})", "laser"},
                 Case{R"({"type": "Camera", "fieldOfView": "wide"})", "fieldOfView"}}) {
    SCOPED_TRACE(c.component);
    auto engine = MakeDrawingEngine();
    platform::Status s = engine->scenes().LoadFromText(OneObject(c.component), "bad");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find(c.mentions), std::string::npos) << s.message();
  }
}

}  // namespace
}  // namespace creak::testing
