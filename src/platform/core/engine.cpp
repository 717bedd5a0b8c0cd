/*
 * Keeps the objects and components of one world, delivers their lifecycle callbacks and runs the
 * frame. Objects enter one at a time through CreateObject or as a batch through Adopt, and
 * RegisterComponent sorts their components into lists that Step walks by index. Destroy only
 * queues. DestroyNow and DestroyOne later run the callbacks and take objects out of the world, and
 * RunDestroys frees the memory once the lists have dropped their pointers. While a frame is
 * walking the lists, destroyed components become null entries instead of being erased, so indexes
 * stay valid.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace platform {

Engine::Engine() : input_(this), prefs_(this), app_(*this), scenes_(std::make_unique<SceneManager>(*this)) {
  prefs_.OpenInMemory();
}

Engine::~Engine() {
  // Objects go first, so OnDisable and OnDestroy callbacks still find the subsystems alive. The
  // cached answers of Get are raw pointers into subsystems_ and are dropped before what they point
  // to.
  Clear();
  found_.clear();
  subsystems_.clear();
}

void Engine::AddSubsystem(std::unique_ptr<Subsystem> s) {
  subsystems_.push_back(std::move(s));
  // Get also caches a null answer, which would hide the subsystem just added.
  found_.clear();
}

template <class F>
void Engine::Guard(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log(*this, std::string(what) + " of " + (c.typeName().empty() ? "a component" : c.typeName()) + " on \"" +
                   c.gameObject().name() + "\" threw: " + e.what());
  } catch (...) {
    Log(*this, std::string(what) + " of " + c.typeName() + " threw an unknown exception");
  }
}

GameObject& Engine::CreateObject(std::string name) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  owned_.push_back(std::move(obj));
  objects_.push_back(raw);
  roots_.push_back(&raw->transform_);
  raw->inWorld_ = true;
  return *raw;
}

// A type with only Update or LateUpdate still goes through startPending_, because Step calls
// neither until started_ is set, and only the walk over that list sets it.
void Engine::RegisterComponent(Component* c) {
  components_.push_back(c);
  static const FrameCallbacks kAll;
  const FrameCallbacks& has = c->type_ ? c->type_->callbacks : kAll;
  if (has.start || has.update || has.lateUpdate) startPending_.push_back(c);
  if (has.update) updates_.push_back(c);
  if (has.lateUpdate) lateUpdates_.push_back(c);
}

// Safe to call repeatedly: Awake runs at most once per component, and OnEnable once until the next
// DeactivateComponent. Both flags are set before their callback, so a nested activation from
// inside it does not run the callback again.
void Engine::ActivateComponent(Component& c) {
  if (c.destroyed_ || !c.object_->inWorld_ || !c.object_->activeInHierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
  }
  // Awake may have disabled the component or deactivated the object.
  if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy()) {
    c.enabledCalled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void Engine::DeactivateComponent(Component& c) {
  // OnDisable is paired with an earlier OnEnable, so a component that was never enabled gets
  // neither. Clearing the flag before the callback makes a nested call return here.
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.StopAllSequences();
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::Destroy(GameObject& obj) {
  // The object and its whole subtree, parents before children, without
  // recursion (a parent chain may be very deep).
  std::vector<GameObject*> pending{&obj};
  while (!pending.empty()) {
    GameObject* o = pending.back();
    pending.pop_back();
    // Marked earlier, and its children of that time with it. Children attached since are still
    // reached by DestroyNow, which walks the hierarchy itself.
    if (o->destroyPending_) continue;
    o->destroyPending_ = true;
    pendingDestroy_.push_back(o);
    const auto& children = o->transform_.children();
    // Pushed last to first, so the stack pops them in sibling order: for children A, B it pushes
    // B, then A, and A is taken next.
    for (size_t i = children.size(); i-- > 0;) pending.push_back(&children[i]->gameObject());
  }
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
  // UnloadSceneObjects looks at the flag on root objects only, so a child passed in keeps its
  // whole tree.
  Transform* root = obj.transform_.root();
  root->gameObject().persistent_ = true;
}

void Engine::DestroyNow(GameObject* obj) {
  // Children first, so a parent outlives the callbacks of its children; an
  // explicit stack instead of recursion, as a parent chain may be very deep.
  struct Visit {
    GameObject* obj;
    std::vector<Transform*> children;  // as they were when the visit began
    size_t next = 0;
  };
  // Destroy queues a parent and its children separately. With P and its child C queued, the call
  // for P destroys C and then P, and the later call for C ends here. C is still readable because
  // RunDestroys frees objects only after its loop.
  if (!obj->inWorld_) return;
  std::vector<Visit> stack;
  obj->destroyPending_ = true;
  // The child list is copied because DestroyOne erases each child from its parent's children_
  // during the walk.
  stack.push_back({obj, obj->transform_.children()});
  while (!stack.empty()) {
    // This reference points into the stack's storage, so it must not be used after the push_back
    // or pop_back below.
    Visit& top = stack.back();
    if (top.next < top.children.size()) {
      GameObject* child = &top.children[top.next++]->gameObject();
      if (!child->inWorld_) continue;
      child->destroyPending_ = true;
      auto grandchildren = child->transform_.children();
      stack.push_back({child, std::move(grandchildren)});
      continue;
    }
    GameObject* done = top.obj;
    stack.pop_back();
    DestroyOne(done);
  }
}

void Engine::DestroyOne(GameObject* obj) {
  // All components are disabled before the first OnDestroy, so no component is destroyed while a
  // sibling on the same object is still enabled.
  for (auto& c : obj->components_) DeactivateComponent(*c);
  for (auto& c : obj->components_) {
    // A component whose object was never active has had no Awake and gets no OnDestroy.
    if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    // Needed even after DeactivateComponent, which returns early for a component that is not
    // enabled, and because OnDestroy itself may have started something new.
    c->StopAllSequences();
    c->CancelInvoke();
    componentHandles_.Remove(c->handle_);
    c->handle_ = {};
  }
  componentsDirty_ = true;
  Transform::BumpHierarchyEpoch();  // the object leaves its parent's subtree
  if (obj->transform_.parent_) {
    std::erase(obj->transform_.parent_->children_, &obj->transform_);
    obj->transform_.parent_ = nullptr;
  } else {
    rootsDirty_ = true;  // compacted before the object is freed
  }
  objectHandles_.Remove(obj->handle_);
  obj->handle_ = {};
  obj->inWorld_ = false;
}

void Engine::RunDestroys() {
  if (pendingDestroy_.empty() && !rootsDirty_) return;
  // OnDestroy may destroy more objects: loop until none is left.
  while (!pendingDestroy_.empty()) {
    // Moved out first, because a callback that calls Destroy appends to pendingDestroy_ and could
    // reallocate the vector being walked.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* obj : batch) DestroyNow(obj);
  }
  // The order matters: these sweeps read flags inside the destroyed objects and components, so
  // owned_, which frees them, must come last.
  CompactRoots();
  DropDestroyedComponents();
  std::erase_if(objects_, [](GameObject* o) { return !o->inWorld_; });
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return !o->inWorld_; });
}

void Engine::CompactRoots() const {
  if (!rootsDirty_) return;
  rootsDirty_ = false;
  std::erase_if(roots_, [](const Transform* t) { return !t->gameObject().inWorld_; });
}

void Engine::UnloadSceneObjects() {
  // Subsystems are told while the scene's objects still exist.
  for (auto& s : subsystems_) s->OnSceneUnloading(*this);
  // A copy, since callbacks may add roots or compact roots_ during the loop. Entries already
  // destroyed are skipped by DestroyNow.
  auto roots = roots_;
  for (Transform* root : roots)
    if (!root->gameObject().persistent_) DestroyNow(&root->gameObject());
  RunDestroys();
  DropDestroyedComponents();
  std::erase_if(objects_, [](GameObject* o) { return !o->inWorld_; });
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return !o->inWorld_; });
}

void Engine::DropDestroyedComponents() {
  if (!componentsDirty_) return;
  auto gone = [](Component* c) { return !c || c->destroyed_; };
  // Null out rather than erase while a frame iterates by index.
  if (inFrame_ && !inEndOfFrame_) {
    for (auto* list : {&components_, &startPending_, &updates_, &lateUpdates_})
      for (auto& c : *list)
        if (c && c->destroyed_) c = nullptr;
    // componentsDirty_ stays set, so the call at the end of Step comes back and erases the nulls.
    return;
  }
  for (auto* list : {&components_, &startPending_, &updates_, &lateUpdates_}) std::erase_if(*list, gone);
  componentsDirty_ = false;
}

void Engine::Clear() {
  auto roots = roots_;
  for (Transform* root : roots) DestroyNow(&root->gameObject());
  // These pointers refer to objects that are about to be freed.
  pendingDestroy_.clear();
  RunDestroys();
  DropDestroyedComponents();
  objects_.clear();
  owned_.clear();
  components_.clear();
  startPending_.clear();
  updates_.clear();
  lateUpdates_.clear();
}

void Engine::Adopt(std::vector<std::unique_ptr<GameObject>> built) {
  std::vector<GameObject*> order;
  for (auto& obj : built) {
    GameObject* raw = obj.get();
    order.push_back(raw);
    objects_.push_back(raw);
    owned_.push_back(std::move(obj));
  }
  // Every object is in the world and every component registered before the first Awake, so a
  // callback can find objects that come later in the batch. Walking order instead of objects_
  // keeps the loops valid when a callback creates objects.
  for (GameObject* raw : order) {
    raw->inWorld_ = true;
    if (!raw->transform_.parent_) roots_.push_back(&raw->transform_);
    for (auto& c : raw->components_) RegisterComponent(c.get());
  }
  // Awake/OnEnable in file order, each object's own components (objects
  // without any skip the walk up their parent chain).
  for (GameObject* raw : order)
    if (!raw->components_.empty() && raw->inWorld_ && raw->activeInHierarchy())
      for (size_t i = 0; i < raw->components_.size(); ++i) ActivateComponent(*raw->components_[i]);
  for (auto& s : subsystems_) s->OnSceneLoaded(*this);
}

GameObject* Engine::Find(std::string_view name) const {
  for (auto* o : objects_)
    if (!o->destroyPending_ && o->name_ == name && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto* o : objects_)
    if (!o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto* o : objects_)
    if (!o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
  return out;
}

GameObject* Engine::FindById(std::string_view sceneId) const {
  // Objects may have an empty sceneId_, and an empty query would return the first of those.
  if (sceneId.empty()) return nullptr;
  for (auto* o : objects_)
    if (!o->destroyPending_ && o->sceneId_ == sceneId) return o;
  return nullptr;
}

void Engine::Step(float dt) {
  inFrame_ = true;
  if (dt < 0) dt = 0;
  time_.timeScale = std::max(0.0f, time_.timeScale);
  time_.unscaledDeltaTime = dt;
  // With timeScale 0 no fixed time accumulates, but Update still runs and unscaledTime still
  // advances.
  time_.deltaTime = dt * time_.timeScale;

  input_.BeginFrame(time_.frameCount);
  for (auto& s : subsystems_) s->OnInput(*this);

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  // The small tolerance keeps rounding from delaying a step that is due. With a fixed step of 0.02
  // and frames of 0.05, the first frame runs 2 steps and carries 0.01 over, and the next has 0.06
  // and runs 3, if the step limit allows.
  while (fixed > 0 && fixedAccumulator_ + 1e-7 >= fixed && steps < time_.maxFixedStepsPerFrame) {
    for (auto& s : subsystems_) s->FixedStep(*this, time_.fixedDeltaTime);
    fixedAccumulator_ -= fixed;
    ++steps;
  }
  // After a long frame the rest is dropped, so simulated time falls behind instead of loading the
  // next frames. With a limit of 5 and a step of 0.02, a frame of 1 second runs 5 steps and
  // discards the remaining 0.9.
  if (steps == time_.maxFixedStepsPerFrame && fixedAccumulator_ > fixed)
    fixedAccumulator_ = 0;  // drop backlog
  // The tolerance above can leave a tiny negative rest.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  if (steps > 0)
    for (auto& s : subsystems_) s->AfterFixedSteps(*this);

  // Start for components that have not run yet, then Update, creation
  // order; components made during these calls wait for the next frame.
  // Only components whose type has the callback are visited.
  const size_t pendingCount = startPending_.size();
  const size_t updateCount = updates_.size();
  bool started = false;
  for (size_t i = 0; i < pendingCount; ++i) {
    Component* c = startPending_[i];
    // A component that is not active and enabled now stays in startPending_ and is tried again
    // next frame.
    if (c && !c->started_ && c->enabledCalled_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      started = true;
      if (c->type_ == nullptr || c->type_->callbacks.start) Guard(*c, "Start", [&] { c->Start(); });
    }
  }
  // Erased in one pass after the loop, so its indexes hold. Null entries stay until the frame
  // ends.
  if (started) std::erase_if(startPending_, [](Component* c) { return c && c->started_; });
  for (size_t i = 0; i < updateCount; ++i) {
    Component* c = updates_[i];
    if (c && c->started_ && c->enabledCalled_ && c->enabled_ && c->object_->activeInHierarchy())
      Guard(*c, "Update", [&] { c->Update(); });
  }
  for (auto& s : subsystems_) s->AfterUpdate(*this, time_.deltaTime);

  // The size is read anew each time, so unlike Update this loop also reaches components created
  // earlier in this frame.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && (!c->sequences_.empty() || !c->invokes_.empty()) && !c->destroyed_)
      c->ResumeDue(time_.time, time_.frameCount);
  }

  for (auto& s : subsystems_) s->Animate(*this, time_.deltaTime);
  for (auto& s : subsystems_) s->LookAtPass(*this);

  // Components created during Update are counted here, but started_ is still false, so their first
  // LateUpdate waits for the frame that starts them.
  const size_t lateCount = lateUpdates_.size();
  for (size_t i = 0; i < lateCount; ++i) {
    Component* c = lateUpdates_[i];
    if (c && c->started_ && c->enabledCalled_ && c->enabled_ && c->object_->activeInHierarchy())
      Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
  }
  for (auto& s : subsystems_) s->Draw(*this);

  // No index loop is running any more, so DropDestroyedComponents may now erase instead of writing
  // nulls.
  inEndOfFrame_ = true;
  RunDestroys();
  scenes_->EndOfFrame();
  DropDestroyedComponents();
  inEndOfFrame_ = false;

  // The clock moves last, so all callbacks of a frame see the same time and frameCount.
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  ++time_.frameCount;
  inFrame_ = false;
}

}  // namespace platform
