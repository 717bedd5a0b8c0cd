// The registry built from the components' declarations: every type under
// its scene name, the fields of known components in their dump order, and
// the same result however often and into whichever registry the
// registration runs.

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "game/game_types.h"
#include "platform/core/component_reference.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"
#include "scenarios/engine/scenario_types.h"
#include "scenarios/engine/test_engine.h"
#include "session/screenshot_key.h"

namespace creak::testing {
namespace {

// Checks the type registry by reading it back as plain values and comparing these with lists
// written out here. Registered() runs the registration on each call, so no test depends on another
// having gone first. FieldsOf and MethodsOf flatten one type's entry into strings, which lets a
// single vector comparison cover names, kinds and order at once. Two tests go beyond the global
// registry: one loads small scenes and reads the values back through the registered getter, the
// other fills a second registry and compares the two.
const platform::TypeRegistry& Registered() {
  RegisterAllTypes();
  return platform::TypeRegistry::Global();
}

// "name:kind" for each field, in registration (and dump) order.
std::vector<std::string> FieldsOf(const platform::TypeInfo& type) {
  std::vector<std::string> out;
  for (const auto& f : type.fields) {
    // The flags are tried in this order and the first one set wins: a field that is both computed
    // and readOnly prints as "computed", not "state".
    const char* kind = f.computed ? "computed" : f.readOnly ? "state" : f.required ? "required" : "field";
    out.push_back(f.name + ":" + kind);
  }
  return out;
}

// Parameter types are joined by commas without a space: none gives "Stop()", an int and a string
// would give "Name(int,string)". Overloads stay separate entries, as with Animation's two Play
// forms.
std::vector<std::string> MethodsOf(const platform::TypeInfo& type) {
  std::vector<std::string> out;
  for (const auto& m : type.methods) {
    std::string s = m.name + "(";
    for (size_t i = 0; i < m.params.size(); ++i) s += (i ? "," : "") + m.params[i];
    out.push_back(s + ")");
  }
  return out;
}

TEST(ComponentRegistrationTest, EveryEngineAndGameComponentIsRegisteredUnderItsSceneName) {
  // The pieces join into one string, so every piece but the last must end in a space. The order is
  // by byte value, capitals before small letters: "ObjectSaveID" stands before "ObjectiveHint".
  const std::string expected =
      "AdsManger Animation Animator AudioListener AudioSource Binance BoxCollider Button Camera Canvas "
      "CapsuleCollider CharacterController CollideEvent Collider ControlsHelp DestroyDelay Door DoorSiders "
      "Enemy "
      "EnemyCall GameControll Graphic HidePlace IKControl Image Interact InteractCallEvent Inventory Item "
      "ItemsDatabase JoystickControll Light Lock LookPad MainMenu MenuNavigation MeshRenderer NavMeshAgent "
      "NavMeshIgnore ObjectSaveID ObjectiveHint OfflineStart PlayerController Puzzle PuzzleBlock "
      "RectTransform "
      "Rigidbody SafeArea SaveGameManager SceneLoader Slider SphereCollider Text Toggle TouchButton "
      "TriggerEvents";
  std::string names;
  for (const auto& name : Registered().Names()) names += (names.empty() ? "" : " ") + name;
  EXPECT_EQ(names, expected);
  for (const auto& name : Registered().Names()) {
    const platform::TypeInfo* type = Registered().Find(name);
    // Finding a type by its C++ type must lead back to the very same entry; two scene names
    // sharing one C++ type would fail here for at least one of them.
    EXPECT_EQ(Registered().Find(type->cppType), type) << name;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(type->source.rfind("src/", 0), 0u) << name << " is declared in " << type->source;
  }
}

TEST(ComponentRegistrationTest, KnownComponentsKeepTheirFieldsBasesAndMethodsInOrder) {
  struct Case {
    std::string type;
    bool creatable;
    std::vector<std::string> bases, fields, methods;
  };
  // Inherited fields stand before a type's own: Image lists Graphic's three fields first, and
  // BoxCollider adds only size to what Collider gives it.
  const Case cases[] = {
      {"Door",
       true,
       {},
       {"animationDoor:required", "openNameA:field", "openNameB:field", "closeNameA:field",
        "closeNameB:field", "tryOpenName:field", "locked:field", "openSound:field", "closeSound:field",
        "tryOpenSound:field", "unlockSound:field", "keyID:field", "state:state", "locksCount:field",
        "prompt:field", "closePrompt:field", "lockedPrompt:field", "unlockPrompt:field"},
       {"InteractDoor(int)", "UnlockDoor()", "UpdateState()", "LoadState()"}},
      // A base declared after its derived types in file order still comes first.
      {"BoxCollider", true, {"Collider"}, {"center:field", "isTrigger:field", "size:field"}, {}},
      {"Collider", false, {}, {"center:field", "isTrigger:field"}, {}},
      {"Image",
       true,
       {"Graphic"},
       {"enabled:field", "color:field", "raycastTarget:field", "fillAmount:field", "fillMethod:field",
        "fillOrigin:field", "sprite:field"},
       {}},
      {"Graphic", false, {}, {"enabled:field", "color:field", "raycastTarget:field"}, {}},
      {"Animation",
       true,
       {},
       {"clips:field", "playAutomatically:field", "playing:computed"},
       {"Play(string)", "Play()", "Stop()", "Stop(string)"}},
      {"SaveGameManager",
       true,
       {},
       {"gameControll:state", "savePath:state", "objectsToSave:computed", "saveFailedText:field"},
       {"Save()", "Load()"}},
      {"Binance", true, {}, {"superSize:field", "screenshotCounter:state"}, {}},
      {"NavMeshIgnore", true, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const platform::TypeInfo* type = Registered().Find(c.type);
    // Stops the whole test, since the lines below go through the pointer.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(static_cast<bool>(type->create), c.creatable);
    EXPECT_EQ(type->bases, c.bases);
    EXPECT_EQ(FieldsOf(*type), c.fields);
    EXPECT_EQ(MethodsOf(*type), c.methods);
  }
  // The scene name and the class name differ here, so a scene's "Binance" must lead to
  // ScreenshotKey.
  EXPECT_EQ(Registered().Find("Binance")->cppType, std::type_index(typeid(ScreenshotKey)));
}

// Units and limits are documentation: a scene value outside the limits is
// read as it is, not clamped or refused.
TEST(ComponentRegistrationTest, AValueOutsideTheDocumentedLimitsLoadsAsItIs) {
  struct Case {
    std::string type, field, text;
    double value;
  };
  const Case cases[] = {
      {"Canvas", "matchWidthOrHeight", "2.5", 2.5},
      {"Light", "spotAngle", "200", 200},
      {"OfflineStart", "delay", "-1", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + "." + c.field);
    const platform::FieldInfo* field = Registered().Find(c.type)->FindField(c.field);
    ASSERT_NE(field, nullptr);
    const platform::FieldDoc& doc = field->doc;
    // Guards the test itself: a value within the limits would load unchanged even if clamping
    // existed. Either limit may be absent, so each is looked at only when set.
    ASSERT_TRUE((doc.min && c.value < *doc.min) || (doc.max && c.value > *doc.max));
    TestEngine t(false);
    // The number goes in unquoted, so the Canvas case becomes a component {"type": "Canvas",
    // "matchWidthOrHeight": 2.5}.
    t.Load(R"({"objects": [{"id": "o", "components": [{"type": ")" + c.type + R"(", ")" + c.field +
           "\": " + c.text + "}]}]}");
    platform::Component* component = t.Object("o").GetComponentByTypeName(c.type);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(field->get(*component).AsNumber(), c.value);
  }
}

TEST(ComponentRegistrationTest, RegisteringAgainOrIntoAnotherRegistryGivesTheSameTypes) {
  const std::string global = platform::ComponentReferenceMarkdown(Registered());
  platform::TypeRegistry fresh;
  // The second round registers into the registry that is already full, so a field or method added
  // twice would show up in the reference text.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first registration" : "second registration");
    platform::RegisterPlatformTypes(fresh);
    RegisterGameTypes(fresh);
    EXPECT_EQ(fresh.Names(), Registered().Names());
    // Fields, kinds, types, defaults, documentation, bases and methods alike.
    EXPECT_EQ(platform::ComponentReferenceMarkdown(fresh), global);
    // The C++ types are compared on their own, by name, beside the reference text.
    for (const auto& name : fresh.Names())
      EXPECT_EQ(fresh.Find(name)->cppType, Registered().Find(name)->cppType) << name;
  }
}

}  // namespace
}  // namespace creak::testing
