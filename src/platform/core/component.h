#pragma once
// Base class of every behaviour attached to a GameObject.
//
// Lifecycle, called by the engine on the main thread:
//   Awake      once, when the object is first active (after scene fields and
//              references are set)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first Update
//   Update     every frame while active and enabled, in creation order
//   LateUpdate every frame after animation
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  at the end of the frame in which it was destroyed
// Physics callbacks arrive after the fixed step, never inside it.
// Constructors must have no side effects: scene loading may construct and
// discard components when a file is refused.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/core/value.h"
#include "platform/math/vec.h"

namespace platform {

class Engine;
class GameObject;
class Transform;
struct TypeInfo;

/// A physics contact that began during the last fixed step.
struct Collision {
  ObjectRef gameObject;     // the other object (its rigid body's object)
  Ref<Component> collider;  // the other collider component
  Vec3 relativeVelocity;    // metres per second
  Vec3 point;               // world contact point
};

/// A collider that entered a trigger volume during the last fixed step.
struct TriggerContact {
  ObjectRef gameObject;     // the entering collider's object
  Ref<Component> collider;  // the entering collider
};

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(const TriggerContact&) {}
  /// Called by an Animator on the same object during its look-at pass.
  virtual void OnAnimatorIK(int /*layer*/) {}

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  /// Registered type name ("Door"); empty for unregistered types.
  const std::string& typeName() const;
  const TypeInfo* typeInfo() const { return type_; }

  /// Starts a timed sequence; it runs until its first wait at once.
  void StartSequence(Sequence seq);
  /// Ends every sequence of this component (safe from inside one).
  void StopAllSequences();
  int runningSequenceCount() const;

  /// Calls the registered method `method` (no arguments) after `delaySeconds`
  /// of scaled time. Pending calls survive disabling; they end with the
  /// component or on CancelInvoke.
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke();
  int pendingInvokeCount() const { return static_cast<int>(invokes_.size()); }

 protected:
  /// Writes one line to the log of this component's engine.
  void Log(std::string_view message) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend struct TypeInfo;
  template <class>
  friend class Ref;
  struct SequenceSlot {
    Sequence::Handle handle;
    bool cancelled = false;
    bool running = false;
  };
  struct PendingInvoke {
    std::string method;
    double readyTime;
    int64_t issuedFrame;
  };
  void ResumeDue(double now, int64_t frame);
  void Resume(size_t index);
  void DestroySequences();

  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  detail::SlotTable::Id handle_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
  std::vector<SequenceSlot> sequences_;
  std::vector<PendingInvoke> invokes_;
  int resumeDepth_ = 0;
};

template <class T>
Ref<T>::Ref(const T* c) {
  if (c) id_ = static_cast<const Component*>(c)->handle_;
}

}  // namespace platform

#include "platform/core/game_object.h"

namespace platform {
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace platform
