#pragma once
// Registration and installation of the audio facility (see platform/platform.h).
//
// Registers AudioSource and AudioListener. Installs the AudioSystem: on the
// OpenAL device for windowed engines, on the null output (no device opened)
// for headless ones unless PlatformOptions::soundDevice asks for the device.

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

/// Registers the folder's component types; written by the build from
/// their CREAK_COMPONENT declarations (cmake/components.cmake).
void RegisterAudioTypes(TypeRegistry& registry);
void InstallAudio(Engine& engine, const PlatformOptions& options);

}  // namespace platform
