/*
 * Keeps handles to the enabled Animators and Animations and calls them each frame. Animators run
 * before Animations, so a clip started by a transition already advances in the same frame. Each
 * pass walks a copy of its list, and checks each handle again just before the call.
 */
#include "platform/anim/anim_system.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace platform {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  // A component listed twice would be advanced twice per frame.
  Ref<T> r(&item);
  if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
  Ref<T> r(&item);
  // std::remove keeps the order of the remaining entries, and so the update order.
  list.erase(std::remove(list.begin(), list.end(), r), list.end());
}

// Drops entries whose component is gone (destroyed without a disable).
template <class T>
void Compact(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

void AnimationSystem::Add(Animation& a) { AddOnce(animations_, a); }
void AnimationSystem::Remove(Animation& a) { RemoveItem(animations_, a); }
void AnimationSystem::Add(Animator& a) { AddOnce(animators_, a); }
void AnimationSystem::Remove(Animator& a) { RemoveItem(animators_, a); }

void AnimationSystem::Animate(Engine& engine, float) {
  // Clips follow scaled game time whatever the hook is handed.
  const float dt = engine.time().deltaTime;
  Compact(animators_);
  Compact(animations_);
  // Snapshots: transitions and events may enable, disable or destroy components.
  animatorScratch_ = animators_;
  for (const Ref<Animator>& r : animatorScratch_)
    if (Animator* a = r.Get(); a && a->isActiveAndEnabled()) a->Evaluate(dt);
  // Copied only after the animators have run, so an Animation that one of them enabled is advanced
  // in this frame too.
  animationScratch_ = animations_;
  for (const Ref<Animation>& r : animationScratch_)
    if (Animation* a = r.Get(); a && a->isActiveAndEnabled()) a->Advance(dt);
}

void AnimationSystem::LookAtPass(Engine&) {
  Compact(animators_);
  animatorScratch_ = animators_;
  for (const Ref<Animator>& r : animatorScratch_)
    if (Animator* a = r.Get(); a && a->isActiveAndEnabled()) a->RunLookAt();
}

}  // namespace platform
