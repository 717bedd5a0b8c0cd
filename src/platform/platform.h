#pragma once
// Assembles the whole platform: registers every engine component type and
// adds every subsystem (physics, navigation, animation, audio, UI, drawing,
// ads) to an Engine. Game code and tests call these once per engine.

#include <string>

#include "platform/ui/safe_area.h"

namespace platform {

class Engine;
class TypeRegistry;

struct PlatformOptions {
  // Headless: no window; sounds go to the null output (no device is
  // opened) and, without `drawing`, the null renderer draws nothing (no GL
  // driver is loaded). Windowed engines get the device and GL ES.
  bool headless = true;
  // Headless: draw pictures offscreen on demand (screenshots).
  bool drawing = false;
  // Headless: open the sound device all the same (tests of its state).
  bool soundDevice = false;
  int width = 1280;  // screen size in pixels
  int height = 720;
  std::string servicesFile;       // ad and push service settings; empty = assets/config/services.json
  SafeAreaInsets safeAreaInsets;  // pixels the device keeps at each screen edge (a notch)
};

/// Registers the engine's own component types (Transform, colliders, ...).
void RegisterPlatformTypes(TypeRegistry& registry);
/// Adds the subsystems to `engine`.
void InstallPlatform(Engine& engine, const PlatformOptions& options);

}  // namespace platform
