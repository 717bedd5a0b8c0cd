/*
 * Computes world values by recursing up the parent chain on each call, and sets them by converting
 * into the parent's space and storing only local values. A setter stamps its own transform and not
 * the children, which notice the change through the ancestor walk in changeStamp(). Re-parenting
 * keeps parent_, the sibling list (a parent's children_ or the engine's roots_) and the owner's
 * activation in step.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

namespace {
// Only ever grow; atomic so that engines on different threads never race.
std::atomic<uint64_t> gStamps{0};
std::atomic<uint64_t> gHierarchyEpoch{0};
}  // namespace

uint64_t Transform::NextStamp() { return gStamps.fetch_add(1, std::memory_order_relaxed) + 1; }
uint64_t Transform::hierarchyEpoch() { return gHierarchyEpoch.load(std::memory_order_relaxed); }
void Transform::BumpHierarchyEpoch() { gHierarchyEpoch.fetch_add(1, std::memory_order_relaxed); }

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat q) {
  // World rotation is parent times local, so the parent's inverse goes on the left: under a parent
  // turned 90 degrees about Y, a world turn of 120 is stored as 30.
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
  Touch();
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  Quat r = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left.
    localRotation_ = (localRotation_ * r).Normalized();
    Touch();
  } else {
    SetRotation(r * rotation());
  }
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localRotation_ * Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down, taking off position, then rotation, then scale. For an
// unrotated root at x 3 with scale 2, world x 7 gives 2. An axis with scale near zero gives 0
// instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 d = localRotation_.Inverse() * (p - localPosition_);
  auto inv = [](float s) { return std::abs(s) > 1e-12f ? 1.0f / s : 0.0f; };
  return {d.x * inv(localScale_.x), d.y * inv(localScale_.y), d.z * inv(localScale_.z)};
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  // IsChildOf also accepts the transform itself, so this refuses both cases that would close a
  // loop and make the parent walks endless.
  if (parent && parent->IsChildOf(*this)) return false;
  Vec3 wp, ws;
  Quat wr;
  // Read before parent_ changes, because these getters go through the current parent.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  Engine& engine = owner_.engine();
  // An object outside the world without a parent is in no list.
  if (parent_ || owner_.inWorld_) std::erase(parent_ ? parent_->children_ : engine.roots_, this);
  parent_ = parent;
  Touch();
  BumpHierarchyEpoch();
  if (owner_.inWorld_ || parent) {
    auto& target = parent_ ? parent_->children_ : engine.roots_;
    target.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    // A world scale of 6 under a parent scale of 2 is stored as 3; under a near-zero parent scale
    // the world figure is stored undivided.
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    Touch();
  }
  // Activation follows the new parent's hierarchy state.
  if (owner_.inWorld_) {
    if (owner_.activeInHierarchy())
      owner_.ActivateTree();
    else
      owner_.DeactivateTree();
  }
  return true;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.engine().roots_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : owner_.engine().roots_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Clamped after the removal, so among four siblings the highest index is 3, which appends.
  size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(i), this);
}

}  // namespace platform
