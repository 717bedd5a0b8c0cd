// The Greybox level places the session, player, enemy and UI from prefabs;
// loaded that way it is the level as it was written flat (the fixture
// fixtures/greybox_flat.json, `tools/gen-greybox --flat FILE`): the same
// objects with the same ids, names, tags, layers, parents, transforms,
// components and field values, created in the same order.

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "scenarios/greybox_level.h"
#include "scenarios/session_test_util.h"

namespace creak::testing {
namespace {

using platform::GameObject;
using platform::Value;

// Everything the scene file sets on an object, as one value.
Value Describe(const GameObject& o) {
  Value v = Value::MakeObject();
  v.Set("name", o.name());
  v.Set("tag", o.tag());
  v.Set("layer", o.layer());
  v.Set("active", o.activeSelf());
  const platform::Transform* parent = o.transform().parent();
  v.Set("parent", parent ? Value(parent->gameObject().sceneId()) : Value());
  v.Set("position", o.transform().localPosition());
  v.Set("rotation", o.transform().localEulerAngles());
  v.Set("scale", o.transform().localScale());
  Value comps = Value::MakeArray();
  for (const auto& c : o.components()) {
    Value d = Value::MakeObject();
    d.Set("type", c->typeName());
    d.Set("enabled", c->enabled());
    d.Set("fields", c->typeInfo()->Dump(*c));
    comps.Push(std::move(d));
  }
  v.Set("components", std::move(comps));
  return v;
}

TEST(GreyboxPrefabsTest, PlacedFromPrefabsItIsTheFlatLevel) {
  TestEngine placed, flat;
  platform::Status s = LoadGreyboxLevel(placed.engine());
  ASSERT_TRUE(s.ok()) << s.message();
  s = flat->scenes().LoadNow(CREAK_SOURCE_DIR "/tests/session/fixtures/greybox_flat.json");
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(placed->scenes().settings(), flat->scenes().settings());
  const auto& a = placed->objects();
  const auto& b = flat->objects();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i]->sceneId(), b[i]->sceneId()) << "object " << i << " in creation order";
    EXPECT_EQ(Describe(*a[i]).ToJson(), Describe(*b[i]).ToJson()) << a[i]->sceneId();
  }
}

}  // namespace
}  // namespace creak::testing
