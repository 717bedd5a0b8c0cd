#pragma once
// An engine prepared as tests and benchmarks run it: no window, no sound
// device, frames stepped by the caller.

namespace platform {
class Engine;
}

namespace creak::testing {

/// Registers every type (RegisterAllTypes), installs the platform's
/// subsystems headless (null audio, offscreen or no drawing) unless
/// `withPlatform` is false, and marks the app headless. Once per engine,
/// before its first scene.
void MakeHeadless(platform::Engine& engine, bool withPlatform = true);

}  // namespace creak::testing
