#pragma once
// A scene object: name, tag, layer (0..31), active flag, a Transform and
// components. Objects are owned by the Engine; game code holds ObjectRef
// handles or short-lived pointers that it does not keep across frames.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace platform {

class Component;
class Engine;
struct TypeInfo;

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  /// Layers outside 0..31 are clamped.
  void SetLayer(int layer);
  /// How many times any object's layer was set in this process: a cache of
  /// which layers objects are on is still good while this is unchanged.
  static uint64_t layerChanges();
  /// The scene file id, empty for objects made at run time.
  const std::string& sceneId() const { return sceneId_; }
  /// Set by the scene loader only.
  void SetSceneId(std::string id) { sceneId_ = std::move(id); }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const;
  /// Activation runs Awake (first time) and OnEnable of the components of
  /// this object and its newly active descendants; deactivation runs
  /// OnDisable and ends their sequences.
  void SetActive(bool active);
  /// True between Engine::Destroy and the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Searches this object then its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  /// Component whose registered type name (or a base's) is `typeName`.
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Adds a component of a registered type; Awake/OnEnable run at once if
  /// the object is active.
  template <class T>
  T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds an already constructed component.
  Component* Attach(std::unique_ptr<Component> c);

  ObjectRef ref() const { return ObjectRef(this); }

 private:
  friend class Engine;
  friend class ObjectRef;
  friend class Transform;
  friend class Component;
  void ActivateTree();    // run awake/enable where due
  void DeactivateTree();  // run disable where due

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string sceneId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;  // survives scene loads
  bool inWorld_ = false;     // adopted by the engine (lifecycle may run)
  detail::SlotTable::Id handle_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

inline ObjectRef::ObjectRef(const GameObject* obj) {
  if (obj) id_ = obj->handle_;
}

}  // namespace platform
