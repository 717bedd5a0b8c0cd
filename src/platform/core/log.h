#pragma once
// Engine log. Lines go to standard error (unless muted) and to every
// observer registered with the Reports channel as {"log": text}.

#include <string>
#include <string_view>

namespace platform {

/// Writes one debug line. Safe to call with no engine running.
void Log(std::string_view message);
/// Mutes or unmutes the console copy of log lines (tests, runner).
void SetConsoleLogging(bool enabled);

}  // namespace platform
