#pragma once
// Weak handles with a generation. A handle reads as empty once its target is
// destroyed; a zero generation is the null handle. Handles stay valid across
// scene loads and may be copied freely.

#include <cstdint>
#include <vector>

namespace platform {

class GameObject;
class Component;

namespace detail {
/// Process-wide slot table. index 0 is never used; generation 0 means null.
class SlotTable {
 public:
  struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;
  };
  Id Add(void* target);
  void Remove(Id id);
  void* Get(Id id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }
  static SlotTable& Objects();
  static SlotTable& Components();

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_{Slot{}};
  std::vector<uint32_t> free_;
};
}  // namespace detail

/// Weak reference to a GameObject (and so to its Transform).
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(const GameObject* obj);
  ObjectRef(const GameObject& obj) : ObjectRef(&obj) {}

  GameObject* Get() const {
    return static_cast<GameObject*>(detail::SlotTable::Objects().Get(id_));
  }
  GameObject* operator->() const { return Get(); }
  GameObject& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectRef& o) const {
    return id_.index == o.id_.index && id_.generation == o.id_.generation;
  }
  void Reset() { id_ = {}; }

 private:
  detail::SlotTable::Id id_;
};

/// Weak reference to a component of type T (or a subclass).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* c);
  Ref(const T& c) : Ref(&c) {}
  template <class U>
  Ref(const Ref<U>& o) : id_(o.RawId()) {
    static_assert(std::is_base_of_v<T, U>, "Ref<T> from Ref<U> needs U derived from T");
  }

  T* Get() const { return static_cast<T*>(static_cast<Component*>(detail::SlotTable::Components().Get(id_))); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const {
    return id_.index == o.id_.index && id_.generation == o.id_.generation;
  }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { id_ = {}; }
  detail::SlotTable::Id RawId() const { return id_; }
  static Ref FromRawId(detail::SlotTable::Id id) {
    Ref r;
    r.id_ = id;
    return r;
  }

 private:
  detail::SlotTable::Id id_;
};

}  // namespace platform
