#pragma once
// The component types that scenes built by tests and benchmarks may name.
// The engine's own types are always there; a program that also builds
// scenes with the game's components adds the game's registration first
// (scenarios/game_types.h), so the engine's tests never depend on the game.

namespace platform {
class TypeRegistry;
}

namespace creak::testing {

/// Adds a type registration to those RegisterAllTypes makes. Each one runs
/// once per process, after the engine's own types: at the first
/// RegisterAllTypes, or at once when that has already happened.
void AlsoRegisterTypes(void (*registrar)(platform::TypeRegistry&));

/// Registers the engine's types and every added registration, once per
/// process; later calls do nothing.
void RegisterAllTypes();

}  // namespace creak::testing
