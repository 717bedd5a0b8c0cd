/*
 * Keeps an object's active state, components and weak handles in step with the engine. SetActive
 * and Attach start or stop components only while the object is in the world, and tree walks handle
 * an object's own components before its children.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {
  handle_ = engine_.objectHandles_.Add(this);
}

GameObject::~GameObject() {
  // Handles are retired before the members are destroyed, so references already read as empty
  // while component destructors run.
  engine_.objectHandles_.Remove(handle_);
  for (auto& c : components_) engine_.componentHandles_.Remove(c->handle_);
}

namespace {
uint64_t layerChangeCount = 0;
}  // namespace

void GameObject::SetLayer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
  ++layerChangeCount;
}

uint64_t GameObject::layerChanges() { return layerChangeCount; }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The flag is already stored, so an object not yet in the world keeps it without running
  // callbacks.
  if (!inWorld_ || destroyPending_) return;
  if (active) {
    // Under an inactive parent nothing starts yet; the parent's own ActivateTree reaches this
    // object later.
    if (activeInHierarchy()) ActivateTree();
  } else {
    DeactivateTree();
  }
}

void GameObject::ActivateTree() {
  if (!activeInHierarchy()) return;
  // Indexing stays valid if a callback attaches a component and the vector reallocates.
  for (size_t i = 0; i < components_.size(); ++i) engine_.ActivateComponent(*components_[i]);
  // Copy: activation callbacks may re-parent.
  auto children = transform_.children();
  for (Transform* child : children)
    if (child->gameObject().activeSelf_) child->gameObject().ActivateTree();
}

void GameObject::DeactivateTree() {
  for (size_t i = 0; i < components_.size(); ++i) engine_.DeactivateComponent(*components_[i]);
  auto children = transform_.children();
  for (Transform* child : children) child->gameObject().DeactivateTree();
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->type_ && c->type_->IsA(typeName)) return c.get();
  return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  // typeid of the dereferenced pointer gives the most derived type; a type set beforehand is kept.
  if (!raw->type_) raw->type_ = TypeRegistry::Global().Find(std::type_index(typeid(*raw)));
  raw->handle_ = engine_.componentHandles_.Add(raw);
  components_.push_back(std::move(c));
  // Runs last because callbacks may already need the owner, handle and component list.
  if (inWorld_) {
    engine_.RegisterComponent(raw);
    if (!destroyPending_ && activeInHierarchy()) engine_.ActivateComponent(*raw);
  }
  return raw;
}

}  // namespace platform
