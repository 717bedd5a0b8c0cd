// Object lifecycle and frame order, seen through a recording component and a
// recording subsystem.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "scenarios/engine/test_engine.h"

namespace {

using platform::Component;
using platform::Engine;
using platform::GameObject;

// Drives a real Engine through scene loads, frames and state changes, and checks which callbacks
// it makes and in what order. The recording components and the recording subsystem append to one
// shared list, gEvents, so component calls and engine-wide phases can be compared in a single
// sequence. A fixture test sets up objects, calls Take to drop the events of that setup where they
// would get in the way, then calls Step or changes a state and compares what Take returns. The
// transform tests build their own Engine and check poses and change stamps instead of events.
std::vector<std::string> gEvents;

// The label is read when the callback runs, so an event logged before a test assigns the label
// carries "?". A label set in a scene file is already there for Awake, as "awake a" in the first
// test shows.
class Recorder : public Component {
 public:
  std::string label = "?";
  bool throwInUpdate = false;
  void Awake() override { gEvents.push_back("awake " + label); }
  void OnEnable() override { gEvents.push_back("enable " + label); }
  void Start() override { gEvents.push_back("start " + label); }
  void Update() override {
    gEvents.push_back("update " + label);
    // The event is logged before the throw, so the failing update still appears in the list.
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void LateUpdate() override { gEvents.push_back("late " + label); }
  void OnDisable() override { gEvents.push_back("disable " + label); }
  void OnDestroy() override { gEvents.push_back("destroy " + label); }
  void OnCollisionEnter(const platform::Collision&) override { gEvents.push_back("collision " + label); }
};

// Writes into the same list as the components, which is what lets a test see that "late a" falls
// between "lookat" and "draw".
class PhaseRecorder : public platform::Subsystem {
 public:
  void OnInput(Engine&) override { gEvents.push_back("input"); }
  void FixedStep(Engine&, float) override { gEvents.push_back("fixed"); }
  void AfterUpdate(Engine&, float) override { gEvents.push_back("after-update"); }
  void Animate(Engine&, float) override { gEvents.push_back("animate"); }
  void LookAtPass(Engine&) override { gEvents.push_back("lookat"); }
  void Draw(Engine&) override { gEvents.push_back("draw"); }
  void OnSceneLoaded(Engine&) override { gEvents.push_back("scene-loaded"); }
};

// Types with some of the frame callbacks: the frame visits each only for
// the callbacks it has, in creation order whatever the mix.
class StartsOnly : public Component {
 public:
  std::string label = "?";
  void Start() override { gEvents.push_back("start " + label); }
};
class UpdatesOnly : public Component {
 public:
  std::string label = "?";
  std::function<void()> onUpdate;  // acts on the frame from inside Update
  void Update() override {
    gEvents.push_back("update " + label);
    // The hook runs after the event is logged, so whatever it causes is listed after this
    // component's own update.
    if (onUpdate) onUpdate();
  }
};
class LateOnly : public Component {
 public:
  std::string label = "?";
  void LateUpdate() override { gEvents.push_back("late " + label); }
};
class InheritsUpdate : public UpdatesOnly {};  // its Update is its base's
class NoCallbacks : public Component {
 public:
  void Awake() override { gEvents.push_back("awake quiet"); }
};
// The override is private, so code outside the class cannot name it, yet a virtual call through
// Component still reaches it. It is used only with FrameCallbacks::Of and is not registered below.
class HidesUpdate : public Component {
 private:
  void Update() override {}
};

// Ties the type names in the JSON scenes to the classes above. The registry is global and this
// runs for each fixture test, so within one process the same names are added repeatedly.
void RegisterTestTypes() {
  auto& r = platform::TypeRegistry::Global();
  r.Add<Recorder>("TestRecorder").Field("label", &Recorder::label);
  r.Add<StartsOnly>("TestStartsOnly").Field("label", &StartsOnly::label);
  r.Add<UpdatesOnly>("TestUpdatesOnly").Field("label", &UpdatesOnly::label);
  r.Add<LateOnly>("TestLateOnly").Field("label", &LateOnly::label);
  // Inherit brings in the base's label field; without it the scene could not set "label":"i" and
  // the test would not see "update i".
  r.Add<InheritsUpdate>("TestInheritsUpdate").Inherit<UpdatesOnly>();
  r.Add<NoCallbacks>("TestNoCallbacks");
}

// googletest builds a new fixture object per test, so a test begins with its own engine, while
// gEvents lives on from test to test and has to be cleared in SetUp.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    gEvents.clear();
    // Added before a test loads its scene, so the load itself can already report "scene-loaded".
    engine.AddSubsystem(std::make_unique<PhaseRecorder>());
  }
  // Hands over the list and leaves an empty one behind, so a comparison covers only the events
  // since the previous Take.
  std::vector<std::string> Take() { return std::exchange(gEvents, {}); }
  Engine engine;
};

// The inactive object sits between two active ones, so a loader that stopped at it, or that woke
// it, would show in the event list.
constexpr const char* kTwoRecorders = R"({"objects":[
  {"id":"a","components":[{"type":"TestRecorder","label":"a"}]},
  {"id":"hidden","active":false,"components":[{"type":"TestRecorder","label":"h"}]},
  {"id":"b","components":[{"type":"TestRecorder","label":"b"}]}]})";

TEST_F(LifecycleTest, FrameRunsPhasesInOrderAndComponentsInFileOrder) {
  ASSERT_TRUE(engine.scenes().LoadFromText(kTwoRecorders, "t").ok());
  // Loading alone wakes and enables the objects, one object at a time rather than all Awakes
  // first, and "h" is absent because its object is inactive. No Start is logged until a frame
  // runs.
  EXPECT_EQ(Take(), (std::vector<std::string>{"awake a", "enable a", "awake b", "enable b", "scene-loaded"}));
  engine.Step(1.0f / 60);
  // Both Starts come before the first Update: "start b" precedes "update a". The fixed step runs
  // even before them.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"input", "fixed", "start a", "start b", "update a", "update b",
                                      "after-update", "animate", "lookat", "late a", "late b", "draw"}));
  engine.Step(1.0f / 60);
  auto second = Take();
  EXPECT_EQ(std::count(second.begin(), second.end(), "start a"), 0) << "Start runs once";
}

// Of works on the type alone, so no engine or registration is needed. InheritsUpdate declares
// nothing itself and must still report an update, and HidesUpdate must report one because a false
// there would make the frame pass over an Update that exists.
TEST(FrameCallbacksTest, ATypeHasTheCallbacksItOrABaseOverrides) {
  struct Case {
    const char* type;
    platform::FrameCallbacks got;
    bool start, update, late;
  };
  using platform::FrameCallbacks;
  const Case cases[] = {
      {"Recorder", FrameCallbacks::Of<Recorder>(), true, true, true},
      {"StartsOnly", FrameCallbacks::Of<StartsOnly>(), true, false, false},
      {"UpdatesOnly", FrameCallbacks::Of<UpdatesOnly>(), false, true, false},
      {"LateOnly", FrameCallbacks::Of<LateOnly>(), false, false, true},
      {"InheritsUpdate", FrameCallbacks::Of<InheritsUpdate>(), false, true, false},
      {"NoCallbacks", FrameCallbacks::Of<NoCallbacks>(), false, false, false},
      // An override the registry cannot see counts as one.
      {"HidesUpdate", FrameCallbacks::Of<HidesUpdate>(), false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.start, c.start) << c.type;
    EXPECT_EQ(c.got.update, c.update) << c.type;
    EXPECT_EQ(c.got.lateUpdate, c.late) << c.type;
  }
}

TEST_F(LifecycleTest, MixedCallbacksRunInCreationOrderAndFollowChangesMadeDuringTheFrame) {
  // The types are interleaved on purpose: objects without Update stand between those with it, so
  // the expected order u1, i, u2, r holds only if creation order is kept across types.
  ASSERT_TRUE(engine.scenes()
                  .LoadFromText(R"({"objects":[
    {"id":"u1","components":[{"type":"TestUpdatesOnly","label":"u1"}]},
    {"id":"s","components":[{"type":"TestStartsOnly","label":"s"}, {"type":"TestNoCallbacks"}]},
    {"id":"l","components":[{"type":"TestLateOnly","label":"l"}]},
    {"id":"i","components":[{"type":"TestInheritsUpdate","label":"i"}]},
    {"id":"u2","components":[{"type":"TestUpdatesOnly","label":"u2"}]},
    {"id":"r","components":[{"type":"TestRecorder","label":"r"}]}]})",
                                "t")
                  .ok());
  Take();
  engine.Step(1.0f / 60);
  EXPECT_EQ(Take(), (std::vector<std::string>{"input", "fixed", "start s", "start r", "update u1", "update i",
                                              "update u2", "update r", "after-update", "animate", "lookat",
                                              "late l", "late r", "draw"}));
  // From inside the first Update: disable one later component, destroy
  // another, add a new one; the new one starts and updates next frame.
  auto* u1 = engine.FindById("u1")->GetComponent<UpdatesOnly>();
  u1->onUpdate = [&] {
    u1->onUpdate = nullptr;
    // Takes effect at once: "i" comes after u1 in creation order, so its update is already missing
    // from this same frame.
    engine.FindById("i")->GetComponent<InheritsUpdate>()->SetEnabled(false);
    // Only marks the object; u2 still updates later in this frame and is gone in the next one.
    engine.Destroy(*engine.FindById("u2"));
    // Creates an object while the engine is in the middle of its updates, so the walk over the
    // components has to cope with additions. Neither "update new" nor "late new" may appear in
    // this frame.
    GameObject& late = engine.CreateObject("late");
    late.AddComponent<UpdatesOnly>()->label = "new";
    late.AddComponent<LateOnly>()->label = "new";
  };
  engine.Step(1.0f / 60);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"input", "fixed", "update u1", "update u2", "update r", "after-update",
                                      "animate", "lookat", "late l", "late r", "draw"}))
      << "a component destroyed during the frame still runs in it; one made in it waits for its Start";
  engine.Step(1.0f / 60);
  // The new components take their place at the end of the order, after "r", since they were
  // created last. "i" is still disabled.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"input", "fixed", "update u1", "update r", "update new", "after-update",
                                      "animate", "lookat", "late l", "late r", "late new", "draw"}));
  engine.FindById("i")->GetComponent<InheritsUpdate>()->SetEnabled(true);
  engine.Step(1.0f / 60);
  auto frame = Take();
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "update i"), 1) << "re-enabled, it updates again";
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
  ASSERT_TRUE(engine.scenes().LoadFromText(kTwoRecorders, "t").ok());
  engine.Step(1.0f / 60);
  Take();
  // Lookup by id reaches an inactive object, unlike the lookup by name below, so this is the way
  // to get hold of one and activate it.
  GameObject* hidden = engine.FindById("hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(engine.Find("hidden"), nullptr) << "find by name skips inactive objects";
  hidden->SetActive(true);
  // Awake was held back at load and now runs inside SetActive itself, before it returns: no Step
  // lies between the call and the check.
  EXPECT_EQ(Take(), (std::vector<std::string>{"awake h", "enable h"}));
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"disable h", "enable h"})) << "Awake runs only once";
  // Start is not part of activation; it waits for the next frame. The event is searched for rather
  // than compared in place because "a" and "b" log into the same frame.
  engine.Step(1.0f / 60);
  auto frame = Take();
  EXPECT_NE(std::find(frame.begin(), frame.end(), "start h"), frame.end());
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndReactivationEnablesThem) {
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child");
  child.transform().SetParent(&parent.transform());
  child.AddComponent<Recorder>()->label = "c";
  // Drops what adding the component logged, so the later comparison holds just the disable and
  // enable caused by the parent.
  Take();
  parent.SetActive(false);
  // The child's own flag stays set while its state in the hierarchy follows the parent. That kept
  // flag is why reactivating the parent brings the child back without a call on the child.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"disable c", "enable c"}));
  // Here the object stays active and only the component is switched off. The check counts updates
  // alone, so the event of the switch itself does not matter.
  child.GetComponent<Recorder>()->SetEnabled(false);
  engine.Step(1.0f / 60);
  auto frame = Take();
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "update c"), 0) << "a disabled component does not update";
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesGoEmpty) {
  GameObject& obj = engine.CreateObject("doomed");
  GameObject& child = engine.CreateObject("child");
  child.transform().SetParent(&obj.transform());
  auto* rec = obj.AddComponent<Recorder>();
  rec->label = "d";
  // The handles are taken before the destruction, to show that they turn empty by themselves. The
  // raw references obj and child must not be used once the next Step has run.
  platform::ObjectRef objRef(obj), childRef(child);
  platform::Ref<Recorder> compRef(rec);
  engine.Step(1.0f / 60);
  Take();
  engine.Destroy(obj);
  engine.Destroy(obj);  // twice is harmless
  EXPECT_TRUE(objRef) << "still there until the end of the frame";
  EXPECT_TRUE(obj.destroyPending());
  // Destroy was called between frames, so the object lives through this whole frame and is removed
  // at its end. "destroy d" is therefore the last event, after "draw".
  engine.Step(1.0f / 60);
  auto frame = Take();
  EXPECT_EQ(frame.back(), "destroy d");
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(compRef);
  EXPECT_EQ(compRef.Get(), nullptr);
  EXPECT_TRUE(engine.objects().empty());
  // A new object reusing the slot is not reached by the old handle.
  GameObject& fresh = engine.CreateObject("fresh");
  // If the slot is used again, a handle holding only a slot index would now lead to "fresh"; the
  // old handle has to tell the two occupants apart.
  EXPECT_FALSE(objRef);
  EXPECT_EQ(platform::ObjectRef(fresh).Get(), &fresh);
}

TEST_F(LifecycleTest, SurvivingObjectsKeepThroughSceneLoads) {
  ASSERT_TRUE(engine.scenes().LoadFromText(kTwoRecorders, "t").ok());
  GameObject& keeper = engine.CreateObject("keeper");
  engine.DontDestroyOnLoad(keeper);
  // Handles rather than pointers, because the next load destroys "a" and a plain pointer to it
  // would dangle.
  platform::ObjectRef a(engine.FindById("a")), k(keeper);
  // A load replaces the objects of the scene before it. Without the DontDestroyOnLoad call the
  // keeper would be judged like "a", whose handle is empty right after the load, with no Step in
  // between.
  ASSERT_TRUE(engine.scenes().LoadFromText(R"({"objects":[{"id":"x"}]})", "t2").ok());
  EXPECT_FALSE(a);
  EXPECT_TRUE(k);
  EXPECT_NE(engine.FindById("x"), nullptr);
}

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  creak::testing::ReportRecorder reports(engine);
  ASSERT_TRUE(engine.scenes().LoadFromText(kTwoRecorders, "t").ok());
  // "a" comes before "b" in the file, so seeing "update b" afterwards proves that the exception
  // did not end the round of updates.
  engine.FindById("a")->GetComponent<Recorder>()->throwInUpdate = true;
  Take();
  engine.Step(1.0f / 60);
  auto frame = Take();
  EXPECT_NE(std::find(frame.begin(), frame.end(), "update b"), frame.end());
  // Guards the back() below, which has no meaning on an empty list.
  ASSERT_FALSE(reports.Of("log").empty());
  EXPECT_NE(reports.Of("log").back().AsString().find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, FindAndHierarchyQueries) {
  GameObject& root = engine.CreateObject("house");
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  a.transform().SetParent(&root.transform());
  b.transform().SetParent(&root.transform());
  b.SetTag("Enemy");
  EXPECT_EQ(root.transform().GetChild(0), &a.transform());
  // The house has two children, at 0 and 1, so 2 is the first index past the end and answers null.
  EXPECT_EQ(root.transform().GetChild(2), nullptr);
  // Turns the order [a, b] into [b, a]: the moved child takes index 0 and a shifts to 1.
  b.transform().SetSiblingIndex(0);
  EXPECT_EQ(root.transform().GetChild(0), &b.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(engine.FindWithTag("Enemy"), &b);
  // The house is already a's parent, so hanging it under a would close a ring. The call reports
  // the refusal by returning false.
  EXPECT_FALSE(root.transform().SetParent(&a.transform())) << "no loops";
  root.SetActive(false);
  // b itself was not switched off; its inactive parent is enough to hide it from the tag search.
  EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
}

TEST(TransformTest, WorldAndLocalPosesComposeThroughParents) {
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  GameObject& child = engine.CreateObject("c");
  parent.transform().SetPosition({1, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  // False keeps the local pose and lets the world pose follow from the parent; the true below does
  // the opposite.
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({0, 0, 2});
  platform::Vec3 p = child.transform().position();
  // The parent's 90 degree turn about y takes the local offset (0, 0, 2) to (2, 0, 0), and its
  // position (1, 0, 0) brings that to (3, 0, 0).
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  // Re-parenting with the world pose kept.
  child.transform().SetParent(nullptr, true);
  EXPECT_NEAR(child.transform().position().x, 3, 1e-5);
  EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
}

// A changed stamp tells a reader that the world pose may differ, even when only an ancestor moved
// and the child's local values did not. The cases run in order on the same objects: the parent has
// to be moved while the child still hangs under it, so those cases come before the re-parenting.
TEST(TransformTest, EverySetterAndEveryAncestorsChangeMarksTheTransformChanged) {
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  GameObject& child = engine.CreateObject("c");
  GameObject& other = engine.CreateObject("o");
  child.transform().SetParent(&parent.transform(), false);
  using platform::Transform;
  using platform::Vec3;
  struct Case {
    const char* what;
    std::function<void()> change;
    // True only where the case changes the parent itself; a change to the child must not travel
    // upwards.
    bool parentChanges;
  };
  const Case cases[] = {
      {"SetLocalPosition",
       [&] {
         child.transform().SetLocalPosition({1, 0, 0});
       },
       false},
      {"SetLocalRotation", [&] { child.transform().SetLocalRotation(platform::Quat::Euler(0, 10, 0)); },
       false},
      {"SetLocalEulerAngles",
       [&] {
         child.transform().SetLocalEulerAngles({0, 20, 0});
       },
       false},
      {"SetLocalScale",
       [&] {
         child.transform().SetLocalScale({2, 2, 2});
       },
       false},
      {"SetPosition",
       [&] {
         child.transform().SetPosition({0, 3, 0});
       },
       false},
      {"SetRotation", [&] { child.transform().SetRotation(platform::Quat::Euler(5, 0, 0)); }, false},
      {"SetEulerAngles",
       [&] {
         child.transform().SetEulerAngles({0, 0, 5});
       },
       false},
      {"SetPositionAndRotation",
       [&] {
         child.transform().SetPositionAndRotation({1, 1, 1}, {});
       },
       false},
      {"Rotate Self", [&] { child.transform().Rotate(Vec3::Up(), 15); }, false},
      {"Rotate World", [&] { child.transform().Rotate(Vec3::Up(), 15, platform::Space::World); }, false},
      {"parent moved",
       [&] {
         parent.transform().SetPosition({0, 0, 4});
       },
       true},
      {"parent scaled",
       [&] {
         parent.transform().SetLocalScale({1, 3, 1});
       },
       true},
      {"re-parented", [&] { child.transform().SetParent(&other.transform()); }, false},
      {"re-parented back", [&] { child.transform().SetParent(&parent.transform(), false); }, false},
  };
  for (const Case& c : cases) {
    const uint64_t before = child.transform().changeStamp();
    const uint64_t parentBefore = parent.transform().changeStamp();
    const uint64_t otherBefore = other.transform().changeStamp();
    c.change();
    // Only inequality is checked, so callers should compare stamps for difference and not rely on
    // their size.
    EXPECT_NE(child.transform().changeStamp(), before) << c.what;
    EXPECT_EQ(parent.transform().changeStamp() != parentBefore, c.parentChanges) << c.what;
    // Comparing rfind at position 0 with 0 tests for a prefix, so it matches both re-parenting
    // cases. They give "o" a child or take it away, and this test leaves open whether that marks
    // it.
    if (std::string(c.what).rfind("re-parented", 0) != 0) {
      EXPECT_EQ(other.transform().changeStamp(), otherBefore) << c.what << " leaves another object alone";
    }
  }
  // Reading leaves it as it is.
  const uint64_t stamp = child.transform().changeStamp();
  (void)child.transform().position();
  (void)child.transform().rotation();
  (void)child.transform().lossyScale();
  (void)child.transform().TransformPoint({1, 2, 3});
  // If a getter altered the stamp, a reader that stores it would see a change after its own
  // reading.
  EXPECT_EQ(child.transform().changeStamp(), stamp);
  // Re-parenting is seen by caches of searches up the parents.
  const uint64_t epoch = Transform::hierarchyEpoch();
  child.transform().SetParent(nullptr);
  EXPECT_NE(Transform::hierarchyEpoch(), epoch);
}

}  // namespace
