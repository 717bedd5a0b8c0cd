#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/reports.h"

namespace platform {

namespace {
bool gConsole = true;
}

void SetConsoleLogging(bool enabled) { gConsole = enabled; }

void Log(std::string_view message) {
  if (gConsole) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  Value report = Value::MakeObject();
  report.Set("log", Value(message));
  Reports::Global().Emit(report);
}

}  // namespace platform
