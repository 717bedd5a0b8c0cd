#pragma once
// Weak handles with a generation. A handle reads as empty once its target is
// destroyed; a zero generation is the null handle. Handles stay valid across
// scene loads and may be copied freely. Each engine numbers its own objects
// and components (an engine's first object is always slot 1, generation 1,
// whatever engines came before), and a handle names the engine's table it
// comes from. Lifetime: a handle is read only while its engine lives.

#include <cstdint>
#include <vector>

namespace platform {

class GameObject;
class Component;

namespace detail {
/// One engine's slot table (of its objects or of its components). index 0
/// is never used; generation 0 means null.
class SlotTable {
 public:
  struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;
    const SlotTable* table = nullptr;  // the table that handed it out; null for the null id
    bool operator==(const Id&) const = default;
  };
  SlotTable() = default;
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;
  Id Add(void* target);
  void Remove(Id id);
  /// The live target of `id`, or null (null id, destroyed target).
  static void* Get(Id id) {
    if (!id.table || id.generation == 0 || id.index >= id.table->slots_.size()) return nullptr;
    const Slot& s = id.table->slots_[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }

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

  GameObject* Get() const { return static_cast<GameObject*>(detail::SlotTable::Get(id_)); }
  GameObject* operator->() const { return Get(); }
  GameObject& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return id_ == o.id_; }
  void Reset() { id_ = {}; }
  detail::SlotTable::Id RawId() const { return id_; }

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

  T* Get() const { return static_cast<T*>(static_cast<Component*>(detail::SlotTable::Get(id_))); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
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
