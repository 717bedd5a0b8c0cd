// Scene files: what loads, and every kind of refusal (one message naming
// file, object, component and field; nothing half-built).

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace {

using platform::Component;
using platform::Engine;
using platform::Ref;

// Offers one method without an argument and one with an int, so event lists can be tested with and
// without "arg".
class Target : public Component {
 public:
  // Hit adds 1 and HitBy adds its argument, so the total shows which of them ran.
  int hits = 0;
  void Hit() { ++hits; }
  void HitBy(int n) { hits += n; }
};

// The values must match the pairs given to Enum in Register, where the file's words "bed" and
// "chest" are tied to 0 and 1.
enum class Kind { Bed = 0, Chest = 1 };

// Has a member for each kind of value a scene file can set, which gives every conversion and its
// refusals a field to be tried on.
class Holder : public Component {
 public:
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string label;
  // The default differs from the range used in the load test, so a field that was skipped would
  // show up there.
  platform::Vec2 range{-90, 90};
  platform::Vec3 offset;
  platform::Color tint;
  platform::LayerMask mask;
  Kind kind = Kind::Bed;
  std::vector<int> ids;
  std::vector<platform::ObjectRef> points;
  Ref<Target> target;    // required
  Ref<Target> optional;  // may stay empty
  platform::ObjectRef spot;
  platform::EventList onUse;
  // Appears in the dump but may not be set from a file.
  int runtime = 0;
};

void Register() {
  auto& r = platform::TypeRegistry::Global();
  r.Add<Target>("SceneTarget").Method("Hit", &Target::Hit).Method("HitBy", &Target::HitBy);
  // Required takes no name and applies to the field added just before it, so it has to stay
  // directly after "target". Moved below "optional", it would make that reference compulsory
  // instead.
  r.Add<Holder>("SceneHolder")
      .Field("count", &Holder::count)
      .Field("speed", &Holder::speed)
      .Field("flag", &Holder::flag)
      .Field("label", &Holder::label)
      .Field("range", &Holder::range)
      .Field("offset", &Holder::offset)
      .Field("tint", &Holder::tint)
      .Field("mask", &Holder::mask)
      .Enum("kind", &Holder::kind, {{"bed", 0}, {"chest", 1}})
      .Field("ids", &Holder::ids)
      .Field("points", &Holder::points)
      .Field("target", &Holder::target)
      .Required()
      .Field("optional", &Holder::optional)
      .Field("spot", &Holder::spot)
      .Field("onUse", &Holder::onUse)
      .State("runtime", &Holder::runtime);
}

// Builds a target "t" and a holder "h" whose required reference is already filled, so a refusal
// can only come from what the case adds. The two arguments differ in their commas: holderFields
// has none in front, since it is added here when the text is not empty, while extraObjects must
// begin with its own.
std::string Scene(const std::string& holderFields, const std::string& extraObjects = "") {
  return R"({"scene":"T","objects":[
    {"id":"t","components":[{"type":"SceneTarget"}]},
    {"id":"h","components":[{"type":"SceneHolder","target":{"object":"t"})" +
         (holderFields.empty() ? "" : "," + holderFields) + "}]}" + extraObjects + "]}";
}

class SceneTest : public ::testing::Test {
 protected:
  // The types have to be known before the first load, or the scenes would fail on their component
  // names.
  void SetUp() override { Register(); }
  Engine engine;
};

// Sets nearly every field to something other than its default, then reads the results back from
// the live components, through an event call and through the dump.
TEST_F(SceneTest, LoadsFieldsReferencesAndEventLists) {
  std::string json = Scene(R"("count":3,"speed":2.5,"flag":true,"label":"x","range":[-60,60],
      "offset":[1,2,3],"tint":[0.5,0.5,0.5],"mask":[8,9],"kind":"chest","ids":[4,5],
      "points":[{"object":"t"},{"object":"h"}],"spot":{"object":"t"},
      "onUse":[{"object":"t","component":"SceneTarget","method":"Hit"},
               {"object":"t","component":"SceneTarget","method":"HitBy","arg":2}])");
  platform::Status s = engine.scenes().LoadFromText(json, "ok.json");
  ASSERT_TRUE(s.ok()) << s.message();
  auto* h = engine.FindById("h")->GetComponent<Holder>();
  auto* t = engine.FindById("t")->GetComponent<Target>();
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->range, (platform::Vec2{-60, 60}));
  // The file gives three numbers for the tint, and alpha is then 1.
  EXPECT_EQ(h->tint.a, 1.0f);
  // The list holds layer numbers, not bits: [8,9] means layers 8 and 9, and layer 0 stays out.
  EXPECT_TRUE(h->mask.Contains(8) && h->mask.Contains(9) && !h->mask.Contains(0));
  EXPECT_EQ(h->kind, Kind::Chest);
  EXPECT_EQ(h->points.size(), 2u);
  // The file names only the object; the typed reference finds the SceneTarget component on it.
  EXPECT_EQ(h->target.Get(), t);
  // Never mentioned in the file, and since it is not required the load still succeeds with it
  // empty.
  EXPECT_FALSE(h->optional);
  h->onUse.Invoke();
  // Both entries of the list ran: Hit added 1 and HitBy added its "arg" of 2.
  EXPECT_EQ(t->hits, 3);
  // The dump shows fields and state, references as ids.
  platform::Value dump = h->typeInfo()->Dump(*h);
  EXPECT_EQ(dump.Find("target")->AsString(), "t");
  // An empty reference is still listed, as null, and not left out.
  EXPECT_TRUE(dump.Find("optional")->IsNull());
  EXPECT_EQ(dump.Find("runtime")->AsInt(), 0);
  // Any component may start disabled.
  ASSERT_TRUE(
      engine.scenes()
          .LoadFromText(R"({"objects":[{"id":"t","components":[{"type":"SceneTarget","enabled":false}]}]})",
                        "e")
          .ok());
  // The load above replaced the scene, so the object is looked up again; h and t belong to the
  // earlier one and must not be used from here on.
  EXPECT_FALSE(engine.FindById("t")->GetComponent<Target>()->enabled());
  // "enabled" wants a JSON boolean, so the number 1 is refused and not read as true.
  EXPECT_FALSE(
      engine.scenes()
          .LoadFromText(R"({"objects":[{"id":"t","components":[{"type":"SceneTarget","enabled":1}]}]})", "e")
          .ok());
}

// Table test of failed loads on one engine that already runs a small scene. Each case changes one
// thing in an otherwise loadable file and lists what the message must contain.
TEST_F(SceneTest, RefusalsNameTheFileObjectComponentAndField) {
  struct Case {
    const char* what;
    std::string json;
    std::vector<std::string> mentions;
  };
  // The numbers sit around the limits of the stored types. 3e38 still fits a float and 1e39 does
  // not, so the vector case must blame element 2. 4294967296 is 2^32, whose low 32 bits are zero:
  // cut down to an int it would quietly become 0, which is "bed" for the enum. The mask value 2^40
  // would likewise turn into an empty mask.
  const std::vector<Case> cases = {
      {"unreadable JSON", R"({"objects":[)", {"bad.json", "not a readable scene file"}},
      {"duplicate key", R"({"objects":[],"objects":[]})", {"duplicate key"}},
      {"duplicate id", Scene("", R"(,{"id":"t"})"), {"object \"t\"", "duplicate id"}},
      {"unknown id",
       Scene(R"("spot":{"object":"ghost"})"),
       {"object \"h\"", "SceneHolder", "\"spot\"", "ghost"}},
      {"unknown parent",
       Scene("", R"(,{"id":"x","parent":"ghost"})"),
       {"object \"x\"", "\"parent\"", "ghost"}},
      {"unknown type",
       Scene("", R"(,{"id":"x","components":[{"type":"Nope"}]})"),
       {"object \"x\"", "component Nope", "unknown component type"}},
      {"unknown field", Scene(R"("cuont":1)"), {"SceneHolder", "\"cuont\"", "unknown field"}},
      {"unknown object key", Scene("", R"(,{"id":"x","colour":1})"), {"object \"x\"", "\"colour\""}},
      {"wrong value type", Scene(R"("count":"three")"), {"\"count\"", "expected an integer"}},
      {"wrong vector size", Scene(R"("offset":[1,2])"), {"\"offset\"", "3 numbers"}},
      {"missing required reference",
       R"({"objects":[{"id":"h","components":[{"type":"SceneHolder"}]}]})",
       {"object \"h\"", "SceneHolder", "\"target\"", "missing required reference"}},
      {"null required reference",
       R"({"objects":[{"id":"h","components":[{"type":"SceneHolder","target":null}]}]})",
       {"\"target\"", "missing required reference"}},
      {"reference to the wrong component",
       Scene(R"("optional":{"object":"h"})"),
       {"\"optional\"", "no component"}},
      {"event to a missing method",
       Scene(R"("onUse":[{"object":"t","component":"SceneTarget","method":"Fly"}])"),
       {"\"onUse\"", "Fly"}},
      {"event with the wrong arity",
       Scene(R"("onUse":[{"object":"t","component":"SceneTarget","method":"Hit","arg":1}])"),
       {"\"onUse\"", "Hit"}},
      {"run-time state set", Scene(R"("runtime":1)"), {"\"runtime\"", "run-time state"}},
      {"parent loop", R"({"objects":[{"id":"a","parent":"b"},{"id":"b","parent":"a"}]})", {"loop"}},
      {"missing id", R"({"objects":[{"name":"x"}]})", {"\"id\""}},
      // Numbers are finite and fit the type they are stored in.
      {"position beyond float",
       Scene("", R"(,{"id":"x","position":[1e39,0,0]})"),
       {"object \"x\"", "\"position\"", "finite", "1e+39"}},
      {"rotation beyond float",
       Scene("", R"(,{"id":"x","rotation":[0,-1e39,0]})"),
       {"\"rotation\"", "finite"}},
      {"scale beyond float", Scene("", R"(,{"id":"x","scale":[1,1,1e300]})"), {"\"scale\"", "finite"}},
      {"float field beyond float", Scene(R"("speed":1e39)"), {"SceneHolder", "\"speed\"", "finite"}},
      {"vector field beyond float", Scene(R"("offset":[0,3e38,1e39])"), {"\"offset\"", "element 2"}},
      {"int field 1e300", Scene(R"("count":1e300)"), {"\"count\"", "from -2147483648 to 2147483647"}},
      {"int field beyond 32 bits",
       Scene(R"("count":9223372036854775807)"),
       {"\"count\"", "9223372036854775807"}},
      {"int field beyond 64 bits", Scene(R"("count":18446744073709551615)"), {"\"count\""}},
      {"int list element", Scene(R"("ids":[1,4294967296])"), {"\"ids\"", "element 1"}},
      {"enum beyond 32 bits", Scene(R"("kind":4294967296)"), {"\"kind\""}},
      {"layer mask beyond 32 bits", Scene(R"("mask":1099511627776)"), {"\"mask\"", "32 bits"}},
      {"setting beyond float",
       R"({"settings":{"navCellHeight":1e39},"objects":[]})",
       {"settings.navCellHeight", "finite"}},
      {"nested setting beyond float",
       R"({"settings":{"fogColor":[0,1e40,0]},"objects":[]})",
       {"settings.fogColor[1]", "finite"}},
      {"nesting too deep",
       "{\"objects\":[" + std::string(600, '[') + std::string(600, ']') + "]}",
       {"not a readable scene file", "nested deeper than 512"}},
      {"parent of itself", R"({"objects":[{"id":"a","parent":"a"}]})", {"object \"a\"", "loop"}},
      {"parent loop of three",
       R"({"objects":[{"id":"r"},{"id":"a","parent":"c"},{"id":"b","parent":"a"},
         {"id":"c","parent":"b"}]})",
       {"loop"}},
  };
  // Gives the loop something that a failed load could damage.
  ASSERT_TRUE(engine.scenes().LoadFromText(R"({"objects":[{"id":"kept"}]})", "first.json").ok());
  for (const auto& c : cases) {
    platform::Status s = engine.scenes().LoadFromText(c.json, "bad.json");
    ASSERT_FALSE(s.ok()) << c.what;
    for (const auto& m : c.mentions)
      EXPECT_NE(s.message().find(m), std::string::npos) << c.what << ": " << s.message();
    EXPECT_NE(s.message().find("bad.json"), std::string::npos) << c.what;
    // Nothing of the refused scene exists; the running one is untouched.
    EXPECT_NE(engine.FindById("kept"), nullptr) << c.what;
    // A count of one shows that no object of the refused scene was added beside the old one.
    EXPECT_EQ(engine.objects().size(), 1u) << c.what;
  }
}

// Ids come from the file and end up in messages, so control characters must be shown as escapes
// and long ids cut short.
TEST_F(SceneTest, IdsInMessagesAreQuotedEscapedAndCut) {
  struct Case {
    const char* what;
    std::string id;
    std::string shown;  // how the message shows it
  };
  // The expected texts are C++ literals, so "\\n" stands for two visible characters, a backslash
  // and an n. For the long id, 10 << 20 is 10485760 bytes, of which the first 80 are shown,
  // followed by the full size.
  const Case cases[] = {
      {"line break", "a\nb", "\"a\\nb\""},
      {"terminal escape", "\x1b[2J", "\"\\x1b[2J\""},
      {"quote and backslash", "q\"\\", "\"q\\\"\\\\\""},
      {"ten megabytes", std::string(10 << 20, 'x'), "\"" + std::string(80, 'x') + "\"... (10485760 bytes)"},
  };
  for (const auto& c : cases) {
    // ToJson escapes the id, so a raw line break or quote still gives valid JSON and the load gets
    // as far as the object.
    platform::Value id(c.id);
    // The unknown key "colour" is there to cause a refusal that has to name the object.
    std::string json = R"({"objects":[{"id":)" + id.ToJson() + R"(,"colour":1}]})";
    platform::Status s = engine.scenes().LoadFromText(json, "bad.json");
    ASSERT_FALSE(s.ok()) << c.what;
    EXPECT_NE(s.message().find("object " + c.shown + ", field \"colour\""), std::string::npos)
        << c.what << ": " << s.message().substr(0, 300);
    // Ten megabytes in, fewer than 300 bytes out: the length must not depend on the id.
    EXPECT_LT(s.message().size(), 300u) << c.what;
    // Looks at the whole message for a real line break or escape byte, not just the part that
    // shows the id.
    for (char ch : s.message()) EXPECT_FALSE(ch == '\n' || ch == '\x1b') << c.what;
  }
}

// Sizes chosen to expose work that recurses per level or grows with the square of the number of
// keys.
TEST_F(SceneTest, LongParentChainsAndWideObjectsLoadAndGoAway) {
  // A chain 20,000 deep, listed child first, and an object with 50,000 keys.
  std::string chain = R"({"objects":[)";
  const int depth = 20000;
  // Counts down, so the file begins with o19999, whose parent o19998 has not been read yet.
  // Parents can therefore only be linked once all ids are known. The last object, o0, gets neither
  // a parent nor a trailing comma.
  for (int i = depth - 1; i >= 0; --i)
    chain += R"({"id":"o)" + std::to_string(i) + "\"" +
             (i ? R"(,"parent":"o)" + std::to_string(i - 1) + "\"" : std::string()) + "}" + (i ? "," : "");
  chain += "]}";
  {
    // Lives only in this block, so its destructor runs here with the chain still loaded.
    Engine local;
    platform::Status s = local.scenes().LoadFromText(chain, "chain.json");
    ASSERT_TRUE(s.ok()) << s.message();
    platform::GameObject* leaf = local.FindById("o" + std::to_string(depth - 1));
    ASSERT_NE(leaf, nullptr);
    // Finding the root means climbing 19,999 parents from the leaf.
    EXPECT_EQ(leaf->transform().root(), &local.FindById("o0")->transform());
    EXPECT_EQ(local.FindById("o5")->transform().parent(), &local.FindById("o4")->transform());
    // Switching scenes and ending the engine destroy the chain.
    ASSERT_TRUE(local.scenes().LoadFromText(R"({"objects":[{"id":"next"}]})", "next.json").ok());
    // Loads the chain a second time, since the switch above has already removed the first one and
    // the destructor needs a deep chain to take down.
    ASSERT_TRUE(local.scenes().LoadFromText(chain, "chain.json").ok());
  }
  std::string wide = R"({"objects":[{"id":"w","components":[{"type":"SceneTarget")";
  // None of these keys is a field of SceneTarget, so the load has to fail.
  for (int i = 0; i < 50000; ++i) wide += ",\"f" + std::to_string(i) + "\":1";
  platform::Status s = engine.scenes().LoadFromText(wide + "}]}]}", "wide.json");
  ASSERT_FALSE(s.ok());
  // One message naming the first key is enough; the other unknown keys need not be listed.
  EXPECT_NE(s.message().find("field \"f0\": unknown field"), std::string::npos) << s.message().substr(0, 200);
}

// Follows a load by name over two engine steps: the first makes progress while the old scene keeps
// running, the second swaps the scenes.
TEST_F(SceneTest, AsyncLoadReportsProgressThenDone) {
  std::string dir = ::testing::TempDir();
  std::string path = dir + "/async_scene.json";
  {
    // Written and closed before the load is asked for, because buffered text might not have
    // reached the file otherwise.
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(R"({"objects":[{"id":"next"}]})", f);
    std::fclose(f);
  }
  // Ties the name used by LoadSceneAsync to the file's path.
  engine.scenes().Register("Next", path);
  ASSERT_TRUE(engine.scenes().LoadFromText(R"({"objects":[{"id":"old"}]})", "old.json").ok());
  auto op = engine.scenes().LoadSceneAsync("Next");
  // Asking for the load does not finish it; the steps below do.
  EXPECT_FALSE(op->isDone);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  // The old scene must stay usable for as long as the operation is not done.
  EXPECT_NE(engine.FindById("old"), nullptr);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(op->isDone);
  // By the time isDone is set, the old objects are gone and the new ones can be found, so a caller
  // waiting on it never sees a mix.
  EXPECT_EQ(engine.FindById("old"), nullptr);
  EXPECT_NE(engine.FindById("next"), nullptr);
  // The file has no "scene" entry, so the active name is the one it was registered under.
  EXPECT_EQ(engine.scenes().activeSceneName(), "Next");
}

// Covers the unknown-name half: a request that cannot be met leaves the running scene in place.
TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrameAndAnUnknownNameKeepsTheScene) {
  ASSERT_TRUE(engine.scenes().LoadFromText(R"({"objects":[{"id":"old"}]})", "old.json").ok());
  // Nothing is checked right after the call, because the request takes effect during the following
  // step.
  engine.scenes().LoadScene("NoSuchScene");
  engine.Step(1.0f / 60);
  // Checked after a full step, when a switch would already have removed this object.
  EXPECT_NE(engine.FindById("old"), nullptr);
}

}  // namespace
