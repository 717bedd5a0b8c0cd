/*
 * Sends a message to standard error, to an engine's reports, or to both, depending on the engine
 * given and its console setting.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/reports.h"

namespace platform {

void Log(Engine& engine, std::string_view message) {
  if (engine.consoleLogging()) LogWithoutEngine(message);
  Value report = Value::MakeObject();
  report.Set("log", Value(message));
  engine.reports().Emit(report);
}

void Log(Engine* engine, std::string_view message) {
  if (engine)
    Log(*engine, message);
  else
    LogWithoutEngine(message);
}

void LogWithoutEngine(std::string_view message) {
  // The explicit length is needed because a string_view need not be null-terminated.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace platform
