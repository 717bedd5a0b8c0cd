#include "platform/anim/anim_module.h"

#include <memory>

#include "platform/anim/anim_system.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace platform {

void RegisterAnimTypes(TypeRegistry& registry) {
  registry.Add<Animation>("Animation")
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Getter("playing", [](const Animation& a) { return a.playingClip(); })
      .Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
      .Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
      .Method("Stop", static_cast<void (Animation::*)(const std::string&)>(&Animation::Stop));

  registry.Add<Animator>("Animator")
      .Field("parameters", &Animator::parameters)
      .Field("states", &Animator::states)
      .Field("transitions", &Animator::transitions)
      .Field("animation", &Animator::animation)
      .Field("lookAtHead", &Animator::lookAtHead)
      .Getter("currentState", [](const Animator& a) { return a.currentState(); })
      .Getter("values", [](const Animator& a) { return a.DumpValues(); })
      .Method("SetFloat", &Animator::SetFloat)
      .Method("SetInteger", &Animator::SetInteger)
      .Method("SetBool", &Animator::SetBool)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play);
}

void InstallAnim(Engine& engine, const PlatformOptions&) {
  if (!engine.Get<AnimationSystem>()) engine.AddSubsystem(std::make_unique<AnimationSystem>());
}

}  // namespace platform
