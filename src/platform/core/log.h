#pragma once
// Engine log. A line goes to standard error (unless the engine's console
// copy is muted) and to every observer of that engine's Reports channel as
// {"log": text}; other engines never see it.

#include <string_view>

namespace platform {

class Engine;

/// Writes one debug line to `engine`'s log.
void Log(Engine& engine, std::string_view message);
/// For engine facilities that may also live on their own (a preference
/// store, the virtual input of a test): `engine`'s log, or standard error
/// only when null.
void Log(Engine* engine, std::string_view message);
/// For code that runs with no engine (argument parsing, process start):
/// standard error only, never reported.
void LogWithoutEngine(std::string_view message);

}  // namespace platform
