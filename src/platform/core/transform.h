#pragma once
// Position, rotation and scale of a GameObject within the hierarchy.
// Local values are relative to the parent; world values are computed from
// the parent chain on demand. Units: metres and degrees.
//
// Change stamps: every setter (and re-parenting) marks the transform with a
// number from one process-wide counter that only grows, so a reader that
// kept changeStamp() knows, by comparing, whether the world pose or scale
// may have moved since (physics re-reads only the colliders that moved).

#include <cstdint>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Touch();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) {
    localRotation_ = Quat::Euler(e);
    Touch();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
  }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  /// Product of the scales up the chain (rotation skew ignored).
  Vec3 lossyScale() const;
  void SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  /// Rotates by `degrees` about `axis`, in local (Self) or world axes.
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, otherwise
  /// the local values are kept. A null parent makes a root object. Refuses
  /// (returns false) to parent an object under itself or its descendants.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child by index in sibling order; null when out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  const std::vector<Transform*>& children() const { return children_; }

  /// The latest change stamp of this transform and its ancestors: it
  /// differs from an earlier reading whenever a setter, a re-parenting or a
  /// change of an ancestor may have moved the world pose or lossy scale
  /// (walks the parent chain; no matrix work).
  uint64_t changeStamp() const {
    uint64_t latest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) latest = t->stamp_ > latest ? t->stamp_ : latest;
    return latest;
  }
  /// A number that changes whenever any transform of the process is
  /// re-parented or a component that a search up the parents may find (a
  /// rigid body) is made or destroyed: caches of such searches compare it.
  static uint64_t hierarchyEpoch();
  /// Marks a change that a hierarchy search may see (see hierarchyEpoch).
  static void BumpHierarchyEpoch();

 private:
  friend class Engine;
  /// Marks this transform changed with a fresh stamp.
  void Touch() { stamp_ = NextStamp(); }
  static uint64_t NextStamp();

  GameObject& owner_;
  uint64_t stamp_ = NextStamp();
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace platform
