// Prefabs in scene files: placements expand into the prefab's objects with
// their prefix, parameters and overrides, nested and in creation order; every
// refusal names the scene, the prefab file and what was wrong.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/app/assets.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "scenarios/engine/scene_files.h"

namespace {

using platform::Engine;
using platform::GameObject;

// Gives event lists and references something to land on. The hits counter lets a test tell whether
// an event reached this very object.
class PrefabTarget : public platform::Component {
 public:
  // Not registered as a field, so only calls to Hit change it.
  int hits = 0;
  void Hit() { ++hits; }
};

// Holds one member for each thing a placement can rewrite: label and count are plain override
// values, target and onUse carry object ids that need a prefix or a parameter put in.
class PrefabProbe : public platform::Component {
 public:
  std::string label;
  int count = 0;
  platform::ObjectRef target;
  platform::EventList onUse;
  // Registered with State instead of Field, so it is known by name but a prefab override of it
  // must be refused.
  int runtime = 0;
};

// Must run before any load, because the "type", "method" and field names in the JSON below are
// looked up by these strings. SetUp calls it for each test, so the same names are registered again
// within one process.
void Register() {
  auto& r = platform::TypeRegistry::Global();
  r.Add<PrefabTarget>("PrefabTarget").Method("Hit", &PrefabTarget::Hit);
  r.Add<PrefabProbe>("PrefabProbe")
      .Field("label", &PrefabProbe::label)
      .Field("count", &PrefabProbe::count)
      .Field("target", &PrefabProbe::target)
      .Field("onUse", &PrefabProbe::onUse)
      .State("runtime", &PrefabProbe::runtime);
}

// The fixture prefabs, as prefabs/NAME.json under the test's assets root.
std::map<std::string, std::string> Prefabs() {
  // The key is the path under prefabs/, and placements name prefabs by that path: the room is
  // placed as "house/room" although its own "prefab" entry says "room". Several entries are broken
  // on purpose and are used only by the refusal cases.
  std::map<std::string, std::string> p = {
      // A lamp and its bulb; the lamp's probe points at the bulb.
      {"lamp", R"({"prefab":"lamp","objects":[
         {"id":"lamp","position":[1,0,0],"components":[{"type":"PrefabProbe","target":{"object":"bulb"}}]},
         {"id":"bulb","parent":"lamp","components":[{"type":"PrefabTarget"}]}]})"},
      // A guard watching whatever the placement passes.
      {"guard", R"({"prefab":"guard","parameters":["watch"],"objects":[
         {"id":"guard","components":[{"type":"PrefabProbe","target":{"object":"$watch"},
           "onUse":[{"object":"$watch","component":"PrefabTarget","method":"Hit"}]}]},
         {"id":"post","parent":"$watch"}]})"},
      // A room with a lamp in it (prefix "a") and a switch wired to the bulb.
      {"house/room", R"({"prefab":"room","parameters":["who"],"objects":[
         {"id":"room"},
         {"prefab":"lamp","prefix":"a","parent":"room","overrides":{"lamp.PrefabProbe.label":"inner"}},
         {"id":"switch","components":[{"type":"PrefabProbe","target":{"object":"a/bulb"}}]},
         {"prefab":"guard","prefix":"g1","parameters":{"watch":"$who"}},
         {"prefab":"guard","prefix":"g2","parameters":{"watch":"a/bulb"}}]})"},
      {"stray",
       R"({"objects":[{"id":"s","components":[{"type":"PrefabProbe","target":{"object":"$who"}}]}]})"},
      {"leak",
       R"({"objects":[{"id":"s","components":[{"type":"PrefabProbe","target":{"object":"door"}}]}]})"},
      {"loop", R"({"objects":[{"id":"x"},{"prefab":"loop","prefix":"again"}]})"},
      {"ping", R"({"objects":[{"prefab":"pong","prefix":"p"}]})"},
      {"pong", R"({"objects":[{"prefab":"ping","prefix":"p"}]})"},
      {"broken", R"({"objects":[)"},
      {"far", R"({"objects":[{"id":"f","position":[1e39,0,0]}]})"},
      {"deep", "{\"objects\":[{\"id\":\"d\",\"components\":[{\"type\":\"PrefabProbe\",\"label\":" +
                   std::string(600, '[') + std::string(600, ']') + "}]}]}"},
  };
  // d1 places d2 ... places d9: d2 is 8 deep, d1 is 9.
  for (int i = 1; i <= 9; ++i)
    p["chain/d" + std::to_string(i)] = i < 9 ? R"({"objects":[{"id":"o"},{"prefab":"chain/d)" +
                                                   std::to_string(i + 1) + R"(","prefix":"n"}]})"
                                             : R"({"objects":[{"id":"o"}]})";
  // f0 holds 16 objects and f(k+1) places f(k) 16 times: f4 expands to 16^5
  // = 1,048,576 objects, the most a scene holds.
  std::string f0 = R"({"objects":[)";
  // The comma goes before each object except the first, so i = 0 adds {"id":"o0"} and i = 1 adds
  // ,{"id":"o1"}. The std::string wrapper is needed because two string literals cannot be joined
  // with +.
  for (int i = 0; i < 16; ++i) f0 += (i ? "," : "") + std::string(R"({"id":"o)") + std::to_string(i) + "\"}";
  p["fan/f0"] = f0 + "]}";
  // Each level multiplies by 16: f1 gives 256 objects, f2 4,096, f3 65,536 and f4 1,048,576. The
  // files themselves stay at 16 entries each.
  for (int k = 1; k <= 4; ++k) {
    std::string f = R"({"objects":[)";
    // The prefixes p0 to p15 keep the ids of the sixteen copies apart, for example p3/p0/o5 in f2,
    // so the object limit is what gets tested and not duplicate ids.
    for (int i = 0; i < 16; ++i)
      f += (i ? "," : "") + std::string(R"({"prefab":"fan/f)") + std::to_string(k - 1) + R"(","prefix":"p)" +
           std::to_string(i) + "\"}";
    p["fan/f" + std::to_string(k)] = f + "]}";
  }
  return p;
}

// Entries are joined by the caller, with commas between them but none at either end.
std::string Scene(const std::string& entries) { return R"({"scene":"P","objects":[)" + entries + "]}"; }

// A plain char pointer, so callers wrap it in std::string before adding another literal to it.
const char* kDoor = R"({"id":"door","components":[{"type":"PrefabTarget"}]})";

// Lookups that fail the test, not the program, when an object is missing.
GameObject& Get(Engine& e, const std::string& id) {
  static Engine spare;
  static GameObject none(spare, "none");
  GameObject* o = e.FindById(id);
  // ADD_FAILURE records the failure and carries on. An ASSERT macro would not compile here, since
  // it returns without a value from a function that must return a reference.
  if (!o) ADD_FAILURE() << "no object " << id;
  return o ? *o : none;
}

// An empty string means the object is a root, so comparing with a real id also fails cleanly when
// there is no parent.
std::string ParentId(Engine& e, const std::string& id) {
  const platform::Transform* p = Get(e, id).transform().parent();
  return p ? p->gameObject().sceneId() : "";
}

PrefabProbe& Probe(Engine& e, const std::string& id) {
  static PrefabProbe none;
  PrefabProbe* p = Get(e, id).GetComponent<PrefabProbe>();
  if (!p) ADD_FAILURE() << "no probe on " << id;
  return p ? *p : none;
}

// An empty reference gives an empty string, where dereferencing it directly would crash the test
// program.
std::string TargetId(Engine& e, const std::string& id) {
  const GameObject* t = Probe(e, id).target.Get();
  return t ? t->sceneId() : "";
}

// Writes all fixture prefabs to a scratch folder and points the assets root there for the length
// of one test.
class PrefabTest : public ::testing::Test {
 protected:
  // The order matters at both ends: the old root is saved before it is replaced, and the new root
  // is set only once its files exist.
  void SetUp() override {
    Register();
    previous_ = platform::AssetsRoot();
    root_ = creak::testing::TestScratchFolder("creak_prefabs");
    for (const auto& [name, text] : Prefabs()) {
      // A name may contain a slash: "house/room" becomes prefabs/house/room.json, which is why the
      // parent folder is created for each file and not once for all.
      std::filesystem::path path = root_ + "/prefabs/" + name + ".json";
      std::filesystem::create_directories(path.parent_path());
      // The unnamed stream is closed at the end of this statement, so the text is on disk before
      // any engine reads it.
      std::ofstream(path) << text;
    }
    platform::SetAssetsRoot(root_);
  }
  // The assets root is shared by the whole process, so leaving the scratch folder in place would
  // affect whichever test runs next.
  void TearDown() override { platform::SetAssetsRoot(previous_); }
  std::string root_, previous_;
  // Used by the refusal test, which needs one engine across its cases. The expansion test makes
  // its own engine per case.
  Engine engine;
};

// Table test of successful loads: each scene text is loaded into a new engine, then its check
// looks up the expanded objects by their final ids.
TEST_F(PrefabTest, PlacementsExpandWithPrefixesParametersOverridesAndNesting) {
  struct Case {
    const char* what;
    std::string scene;
    std::function<void(Engine&)> check;
  };
  // In the last case "c" is the prefix of d2 and each of the seven "n" steps is one of d3 to d9,
  // so the id c/n/n/n/n/n/n/n/o proves that the eighth level was reached.
  const Case cases[] = {
      {"no prefix keeps the prefab's ids", Scene(R"({"prefab":"lamp"})"),
       [](Engine& e) {
         EXPECT_EQ(ParentId(e, "bulb"), "lamp");
         EXPECT_EQ(TargetId(e, "lamp"), "bulb");
       }},
      {"a prefix goes before every id and every reference between the prefab's objects",
       Scene(R"({"prefab":"lamp","prefix":"l1"},{"prefab":"lamp","prefix":"l2"})"),
       [](Engine& e) {
         EXPECT_EQ(ParentId(e, "l1/bulb"), "l1/lamp");
         EXPECT_EQ(TargetId(e, "l2/lamp"), "l2/bulb");
         // With both placements prefixed, no object may be left under the bare prefab id.
         EXPECT_EQ(e.FindById("lamp"), nullptr);
       }},
      {"parameters name the placing file's objects in references, events and parents",
       Scene(std::string(kDoor) + R"(,{"prefab":"guard","prefix":"g","parameters":{"watch":"door"}})"),
       [](Engine& e) {
         EXPECT_EQ(TargetId(e, "g/guard"), "door");
         // The post's parent is "$watch", so an object from inside the prefab hangs under one
         // outside it.
         EXPECT_EQ(ParentId(e, "g/post"), "door");
         Probe(e, "g/guard").onUse.Invoke();
         // Invoke calls its targets directly, so the count can be read at once without stepping
         // the engine.
         EXPECT_EQ(Get(e, "door").GetComponent<PrefabTarget>()->hits, 1);
       }},
      {"overrides set fields, object keys and references in the placing file's ids",
       Scene(std::string(kDoor) + R"(,{"prefab":"lamp","prefix":"l","overrides":{
           "lamp.PrefabProbe.label":"on","lamp.PrefabProbe.count":7,"lamp.PrefabProbe.target":{"object":"door"},
           "bulb":{"active":false,"name":"Bulb2"},"lamp.position":[1,2,3],"lamp.PrefabProbe.enabled":false}})"),
       [](Engine& e) {
         EXPECT_EQ(Probe(e, "l/lamp").label, "on");
         EXPECT_EQ(Probe(e, "l/lamp").count, 7);
         EXPECT_FALSE(Probe(e, "l/lamp").enabled());
         // The two sides of an override use different ids: the key "lamp.PrefabProbe.target" is in
         // the prefab's ids, while the value "door" is in the scene's ids and gets no "l/" in
         // front.
         EXPECT_EQ(TargetId(e, "l/lamp"), "door");
         // The key "bulb" has no dot and takes several object keys at once; "lamp.position" sets a
         // single one.
         EXPECT_FALSE(Get(e, "l/bulb").activeSelf());
         EXPECT_EQ(Get(e, "l/bulb").name(), "Bulb2");
         EXPECT_EQ(Get(e, "l/lamp").transform().localPosition(), (platform::Vec3{1, 2, 3}));
       }},
      {"nested placements: ids PREFIX/INNER/ID, parameters passed on, the outer override wins",
       Scene(std::string(kDoor) + R"(,{"prefab":"house/room","prefix":"r","parameters":{"who":"door"},
           "overrides":{"a/lamp.PrefabProbe.count":2,"g2/guard.PrefabProbe.label":"outer"}},
           {"prefab":"house/room","prefix":"s","parameters":{"who":"r/a/bulb"},
           "overrides":{"a/lamp.PrefabProbe.label":"outer"}})"),
       [](Engine& e) {
         EXPECT_EQ(ParentId(e, "r/a/lamp"), "r/room");
         EXPECT_EQ(ParentId(e, "r/a/bulb"), "r/a/lamp");
         EXPECT_EQ(TargetId(e, "r/switch"), "r/a/bulb");
         // The id travels through two levels: the scene passes who = door, and the room hands
         // "$who" on as the guard's watch.
         EXPECT_EQ(TargetId(e, "r/g1/guard"), "door");
         // Here the room passes an id of its own, "a/bulb", so it does gain the room's prefix.
         EXPECT_EQ(TargetId(e, "r/g2/guard"), "r/a/bulb");
         // The second room is given an id made by the first placement. It already is a scene id,
         // so it must not become s/r/a/bulb.
         EXPECT_EQ(ParentId(e, "s/g1/post"), "r/a/bulb");
         // The room's own override survives, because the outer one for r sets only count and not
         // label.
         EXPECT_EQ(Probe(e, "r/a/lamp").label, "inner");
         EXPECT_EQ(Probe(e, "r/a/lamp").count, 2);
         EXPECT_EQ(Probe(e, "r/g2/guard").label, "outer");
         // Both the room and the scene set this label, and the scene's value replaces "inner".
         EXPECT_EQ(Probe(e, "s/a/lamp").label, "outer");
       }},
      {"creation order: the file's entries, a placement's objects at its place",
       Scene(std::string(kDoor) + R"(,{"id":"first"},{"prefab":"house/room","prefix":"r",
           "parameters":{"who":"door"}},{"id":"last"})"),
       [](Engine& e) {
         std::vector<std::string> ids;
         for (const GameObject* o : e.objects()) ids.push_back(o->sceneId());
         // The room's five entries unfold where the placement stands: the room, two objects from
         // the lamp, the switch, then two from each guard. "last" follows all eight.
         const std::vector<std::string> want = {"door",       "first",     "r/room",     "r/a/lamp",
                                                "r/a/bulb",   "r/switch",  "r/g1/guard", "r/g1/post",
                                                "r/g2/guard", "r/g2/post", "last"};
         EXPECT_EQ(ids, want);
       }},
      {"a placement's parent and transform act over the prefab's roots",
       Scene(R"({"id":"base"},{"prefab":"lamp","prefix":"l","parent":"base",
           "position":[10,0,0],"rotation":[0,90,0]})"),
       [](Engine& e) {
         EXPECT_EQ(ParentId(e, "l/lamp"), "base");
         // Only the prefab's root is hung under the placement's parent; the bulb keeps its own
         // parent inside the prefab.
         EXPECT_EQ(ParentId(e, "l/bulb"), "l/lamp");
         // The lamp sits at [1,0,0] in its file. The placement first rotates that offset and then
         // adds its own position, giving a position local to "base".
         platform::Vec3 want =
             platform::Vec3{10, 0, 0} + platform::Quat::Euler(0, 90, 0) * platform::Vec3{1, 0, 0};
         platform::Vec3 got = Get(e, "l/lamp").transform().localPosition();
         EXPECT_NEAR(got.x, want.x, 1e-5);
         EXPECT_NEAR(got.z, want.z, 1e-5);
         // The lamp has no rotation of its own, so the placement's 90 degrees comes through
         // unchanged, within rounding.
         EXPECT_NEAR(Get(e, "l/lamp").transform().localEulerAngles().y, 90, 1e-3);
       }},
      {"eight deep loads", Scene(R"({"prefab":"chain/d2","prefix":"c"})"),
       [](Engine& e) { EXPECT_NE(e.FindById("c/n/n/n/n/n/n/n/o"), nullptr); }},
  };
  for (const auto& c : cases) {
    // A new engine for each case keeps objects of one scene from satisfying the lookups of the
    // next.
    Engine e;
    platform::Status s = e.scenes().LoadFromText(c.scene, "level.json");
    // Stops the whole test at the first scene that does not load, since the check would only
    // report missing objects.
    ASSERT_TRUE(s.ok()) << c.what << ": " << s.message();
    // Adds the case's name to failures raised inside the check, which cannot see it.
    SCOPED_TRACE(c.what);
    c.check(e);
  }
}

// Table test of failed loads, all on one engine, so each case also shows that the refusals before
// it left the running scene intact.
TEST_F(PrefabTest, RefusalsNameTheSceneThePrefabFileAndWhatWasWrong) {
  struct Case {
    const char* what;
    std::string scene;
    // Each text must occur somewhere in the message; their order is not checked.
    std::vector<std::string> mentions;
  };
  const std::string door = std::string(kDoor) + ",";
  // Ends inside the open "overrides" object. A case closes it with }} after a plain value, for the
  // overrides and the placement, and with }}} when the value is itself an object. The prefix makes
  // messages show "l/lamp" where the override key says "lamp".
  const std::string lampWith = R"({"prefab":"lamp","prefix":"l","overrides":{)";
  // 1e39 is a valid JSON number but above the largest float, about 3.4e38. In the second nine-deep
  // case d2 has already expanded well by itself, so depth has to be counted along the placing path
  // and not remembered per file. The fan case adds one plain object to the 1,048,576 of f4, which
  // is one too many.
  const Case cases[] = {
      {"missing prefab file", Scene(R"({"prefab":"nope"})"), {"prefabs/nope.json", "no prefab"}},
      {"a name outside prefabs/",
       Scene(R"({"prefab":"../scenes/x"})"),
       {"entry 0", "must name a prefab file"}},
      {"unreadable prefab file",
       Scene(R"({"prefab":"broken"})"),
       {"prefabs/broken.json", "not a readable prefab"}},
      {"prefab nested deeper than 512",
       Scene(R"({"prefab":"deep"})"),
       {"prefabs/deep.json", "nested deeper than 512"}},
      {"number beyond float in a prefab",
       Scene(R"({"prefab":"far"})"),
       {"object \"f\"", "\"position\"", "finite", "placed by level.json > prefabs/far.json"}},
      {"placement position beyond float",
       Scene(R"({"prefab":"lamp","position":[0,1e39,0]})"),
       {"prefabs/lamp.json [entry 0]", "\"position\"", "finite"}},
      {"unknown parameter",
       Scene(door + R"({"prefab":"guard","parameters":{"watch":"door","extra":"door"}})"),
       {"prefabs/guard.json", "unknown parameter \"extra\""}},
      {"missing parameter",
       Scene(R"({"prefab":"guard"})"),
       {"prefabs/guard.json", "missing parameter \"watch\""}},
      {"parameter naming no object",
       Scene(R"({"prefab":"guard","parameters":{"watch":"ghost"}})"),
       {"prefabs/guard.json", "parameter \"watch\"", "no object with id \"ghost\""}},
      {"undeclared $name in a prefab",
       Scene(R"({"prefab":"stray"})"),
       {"prefabs/stray.json", "object \"s\"", "field \"target\"", "unknown parameter \"$who\""}},
      {"an outside id not passed as a parameter",
       Scene(door + R"({"prefab":"leak"})"),
       {"prefabs/leak.json", "object \"s\"", "no object \"door\" in the prefab"}},
      {"unknown override object",
       Scene(lampWith + R"("ghost.PrefabProbe.label":"x"}})"),
       {"prefabs/lamp.json", "override \"ghost.PrefabProbe.label\"", "no object \"ghost\""}},
      {"unknown override component",
       Scene(lampWith + R"("lamp.Nope.label":"x"}})"),
       {"prefabs/lamp.json", "override \"lamp.Nope.label\"", "no component \"Nope\""}},
      {"unknown override field",
       Scene(lampWith + R"("lamp.PrefabProbe.colour":1}})"),
       {"prefabs/lamp.json", "override \"lamp.PrefabProbe.colour\"", "no field \"colour\""}},
      {"override of run-time state",
       Scene(lampWith + R"("lamp.PrefabProbe.runtime":1}})"),
       {"override \"lamp.PrefabProbe.runtime\"", "run-time state"}},
      {"override of a key an object override cannot set",
       Scene(lampWith + R"("bulb":{"parent":"lamp"}}})"),
       {"override \"bulb\"", "cannot set the key \"parent\""}},
      {"bad override value",
       Scene(lampWith + R"("lamp.PrefabProbe.count":"three"}})"),
       {"object \"l/lamp\"", "field \"count\"", "expected an integer",
        "override \"lamp.PrefabProbe.count\" at level.json > prefabs/lamp.json"}},
      {"bad object key override value",
       Scene(lampWith + R"("bulb.active":3}})"),
       {"object \"l/bulb\"", "field \"active\"", "expected a boolean", "override \"bulb.active\""}},
      {"override reference to no object",
       Scene(lampWith + R"("lamp.PrefabProbe.target":{"object":"ghost"}}})"),
       {"field \"target\"", "ghost",
        "override \"lamp.PrefabProbe.target\" at level.json > prefabs/lamp.json"}},
      {"nine deep",
       Scene(R"({"prefab":"chain/d1"})"),
       {"nested more than 8 deep", "prefabs/chain/d1.json", "prefabs/chain/d9.json"}},
      {"nine deep through a prefab seen before",
       Scene(R"({"prefab":"chain/d2"},{"prefab":"chain/d1","prefix":"x"})"),
       {"nested more than 8 deep", "prefabs/chain/d1.json", "prefabs/chain/d9.json"}},
      {"a prefab that places itself",
       Scene(R"({"prefab":"loop"})"),
       {"places itself", "prefabs/loop.json [entry 0] > prefabs/loop.json [entry 1, prefix \"again\"]"}},
      {"two prefabs that place each other",
       Scene(R"({"prefab":"ping"})"),
       {"places itself", "prefabs/ping.json", "prefabs/pong.json"}},
      {"more objects than a scene holds",
       Scene(R"({"id":"one"},{"prefab":"fan/f4"})"),
       {"prefabs/fan/f4.json", "more than 1048576 objects"}},
      {"a placement with an id", Scene(R"({"prefab":"lamp","id":"x"})"), {"instead of an \"id\""}},
      {"two placements without prefix give the same ids",
       Scene(R"({"prefab":"lamp"},{"prefab":"lamp"})"),
       {"object \"lamp\"", "duplicate id", "placed by level.json > prefabs/lamp.json [entry 1]"}},
  };
  // Loaded first so that every refusal has a running scene to leave alone.
  ASSERT_TRUE(engine.scenes().LoadFromText(R"({"objects":[{"id":"kept"}]})", "first.json").ok());
  for (const auto& c : cases) {
    platform::Status s = engine.scenes().LoadFromText(c.scene, "level.json");
    ASSERT_FALSE(s.ok()) << c.what;
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the scene's name.
    EXPECT_EQ(s.message().rfind("level.json", 0), 0u) << c.what << ": " << s.message().substr(0, 300);
    for (const auto& m : c.mentions)
      EXPECT_NE(s.message().find(m), std::string::npos) << c.what << ": " << s.message().substr(0, 300);
    // Keeps messages readable even where the input is long, such as the 600 brackets or the
    // nine-step chain of files.
    EXPECT_LT(s.message().size(), 600u) << c.what;
    EXPECT_NE(engine.FindById("kept"), nullptr) << c.what;
    // Exactly one object also rules out leftovers of a scene that was refused halfway through
    // expanding.
    EXPECT_EQ(engine.objects().size(), 1u) << c.what;
  }
}

}  // namespace
