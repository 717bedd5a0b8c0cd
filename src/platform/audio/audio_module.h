#pragma once
// Registration and installation of the audio facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

void RegisterAudioTypes(TypeRegistry& registry);
void InstallAudio(Engine& engine, const PlatformOptions& options);

}  // namespace platform
