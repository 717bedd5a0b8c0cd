#include "platform/audio/audio_module.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry&) {}
void InstallAudio(Engine&, const PlatformOptions&) {}

}  // namespace platform
