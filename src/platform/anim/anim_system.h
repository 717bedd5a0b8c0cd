#pragma once
// The animation subsystem: advances every enabled Animator and Animation in
// the engine's animation phase and runs the animators' look-at pass.
//
// Per frame, in enable order: each Animator takes at most one transition
// (and so may start a clip), then each Animation advances by the frame's
// scaled time and fires its events. The look-at pass follows (see
// animator.h). Components add themselves while enabled; nothing here owns
// them.

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/subsystem.h"

namespace platform {

class Animation;
class Animator;

class AnimationSystem : public Subsystem {
 public:
  void Animate(Engine& engine, float dt) override;
  void LookAtPass(Engine& engine) override;

  void Add(Animation& a);
  void Remove(Animation& a);
  void Add(Animator& a);
  void Remove(Animator& a);

  int animationCount() const { return static_cast<int>(animations_.size()); }
  int animatorCount() const { return static_cast<int>(animators_.size()); }

 private:
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animationScratch_;
  std::vector<Ref<Animator>> animatorScratch_;
};

}  // namespace platform
