/*
 * Adds the listener to the engine's AudioSystem when enabled and removes it when disabled; without
 * a system, both do nothing.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"

namespace platform {

CREAK_COMPONENT(AudioListener) {}

void AudioListener::OnEnable() {
  if (auto* sys = engine().Get<AudioSystem>()) sys->Add(*this);
}

void AudioListener::OnDisable() {
  if (auto* sys = engine().Get<AudioSystem>()) sys->Remove(*this);
}

}  // namespace platform
