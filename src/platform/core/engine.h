#pragma once
// The engine: owns the objects, the frame loop, the subsystems and the
// services game code reaches (time, input, scenes, storage, preferences,
// application, random stream, reports). Nothing of one engine is seen by
// another: engines made one after the other, or alive at once, in one
// process each start from the same state.
//
// Frame order (Step):
//   input edges -> subsystem OnInput -> fixed steps (physics) and their
//   contact/trigger callbacks -> Start of new components, Update of every
//   enabled component in creation order -> subsystem AfterUpdate ->
//   sequences and delayed calls resumed -> animation and its events ->
//   look-at pass -> LateUpdate -> draw -> deferred destroys -> pending
//   scene switch.
// Everything runs on the main thread; exceptions thrown by components are
// caught and logged per call and never cross a frame.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/reports.h"
#include "platform/core/subsystem.h"
#include "platform/core/time.h"
#include "platform/input/virtual_input.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"

namespace platform {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- services ----
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  VirtualInput& input() { return input_; }
  SceneManager& scenes() { return *scenes_; }
  const SceneManager& scenes() const { return *scenes_; }
  Storage& storage() { return storage_; }
  Preferences& prefs() { return prefs_; }
  Application& app() { return app_; }
  /// The engine's random stream (scripted runs seed it with --seed).
  Random& random() { return random_; }
  /// This engine's observation channel: its log lines, sounds, scene
  /// switches and ad events, and nothing of any other engine.
  Reports& reports() { return reports_; }
  /// Whether this engine's log lines also go to standard error (default
  /// true; tests and the headless runner mute it).
  bool consoleLogging() const { return consoleLogging_; }
  void SetConsoleLogging(bool enabled) { consoleLogging_ = enabled; }

  // ---- subsystems ----
  void AddSubsystem(std::unique_ptr<Subsystem> s);
  /// The first subsystem that is a T (or null). The answer is kept per type
  /// until the next AddSubsystem, so frequent callers (casts, sounds) pay
  /// one search per engine, not one per call.
  template <class T>
  T* Get() const {
    const std::type_info* key = &typeid(T);
    for (const FoundSubsystem& f : found_)
      if (f.type == key) return static_cast<T*>(f.subsystem);
    T* found = nullptr;
    for (auto& s : subsystems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    found_.push_back({key, found});
    return found;
  }

  // ---- one instance per engine ----
  /// The component registered as this engine's one instance of T (a game
  /// manager that every scene reaches), or null when none is registered or
  /// it is gone. Another engine's instance is never seen.
  template <class T>
  T* Instance() const {
    auto it = instances_.find(std::type_index(typeid(T)));
    return it == instances_.end() ? nullptr : static_cast<T*>(it->second.Get());
  }
  /// Registers `c` as the one instance of T; null clears it.
  template <class T>
  void SetInstance(T* c) {
    instances_[std::type_index(typeid(T))] = Ref<Component>(c);
  }

  // ---- objects ----
  /// A new root object (active), in the world at once.
  GameObject& CreateObject(std::string name);
  /// Marks the object (and its children) for destruction at the end of the
  /// frame; OnDestroy runs then. Calling it twice is harmless.
  void Destroy(GameObject& obj);
  void Destroy(GameObject* obj) {
    if (obj) Destroy(*obj);
  }
  /// Keeps a root object (and its children) through scene loads.
  void DontDestroyOnLoad(GameObject& obj);

  /// Active objects only, in creation order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  /// By scene file id; inactive objects included.
  GameObject* FindById(std::string_view sceneId) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto* o : objects_)
      if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy()))
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* o : objects_)
      if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy()))
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
    return out;
  }
  /// Every live object in creation order.
  const std::vector<GameObject*>& objects() const { return objects_; }
  /// Root objects in sibling order.
  const std::vector<Transform*>& roots() const {
    CompactRoots();
    return roots_;
  }

  // ---- frame ----
  /// Runs one frame of `dt` unscaled seconds.
  void Step(float dt);
  /// True while Step runs.
  bool inFrame() const { return inFrame_; }
  /// Destroys every object, persistent ones included (shutdown, tests).
  void Clear();

  // ---- used by the scene loader ----
  /// Takes objects built off-world, in creation order, and activates them.
  void Adopt(std::vector<std::unique_ptr<GameObject>> built);
  /// Destroys every non-persistent object now (scene switch).
  void UnloadSceneObjects();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  void RegisterComponent(Component* c);
  void RunDestroys();
  void DropDestroyedComponents();
  void DestroyNow(GameObject* obj);
  void DestroyOne(GameObject* obj);  // one object, its children already gone
  /// Drops destroyed objects from roots_ in one pass (destroying many roots
  /// stays linear).
  void CompactRoots() const;
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  template <class F>
  void Guard(Component& c, const char* what, F&& f);

  // First, so that every other member may read handles and report while it
  // is destroyed.
  detail::SlotTable objectHandles_;
  detail::SlotTable componentHandles_;
  Reports reports_;
  bool consoleLogging_ = true;
  Time time_;
  VirtualInput input_;
  Storage storage_;
  Preferences prefs_;
  Application app_;
  Random random_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  struct FoundSubsystem {
    const std::type_info* type;
    void* subsystem;  // the T* that Get<T> found, or null
  };
  mutable std::vector<FoundSubsystem> found_;  // Get's answers since the last AddSubsystem
  std::map<std::type_index, Ref<Component>> instances_;

  std::vector<std::unique_ptr<GameObject>> owned_;  // ownership (any order)
  std::vector<GameObject*> objects_;                // creation order
  mutable std::vector<Transform*> roots_;           // root sibling order
  mutable bool rootsDirty_ = false;                 // roots_ holds destroyed objects
  std::vector<Component*> components_;              // creation order (nulls compacted)
  // The frame loops' lists, each in creation order and compacted with
  // components_: the components not yet started that have a Start, Update
  // or LateUpdate, and those whose type has an Update / a LateUpdate.
  std::vector<Component*> startPending_;
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<GameObject*> pendingDestroy_;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool inEndOfFrame_ = false;
  bool componentsDirty_ = false;
};

}  // namespace platform
