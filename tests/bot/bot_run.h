#pragma once
// Runs of `creak --headless --autopilot` as a separate process, and what
// their lines say.

#include <string>
#include <vector>

#include "platform/core/value.h"

namespace creak::testing {

struct BotRun {
  std::string args;                      // as given after the binary
  int status = -1;                       // exit status
  std::vector<platform::Value> lines;    // every JSON line printed
  std::vector<platform::Value> reports;  // the "autopilot" lines among them
  /// The last report whose "autopilot" is one of escaped, caught, stuck; null without one.
  const platform::Value* End() const;
  std::string EndName() const;
};

/// Runs the built `creak` with `args` (output to a file in `dir`).
BotRun RunBot(const std::string& args, const std::string& dir);
/// Runs several at once (up to `parallel`), in the order given.
std::vector<BotRun> RunBots(const std::vector<std::string>& args, const std::string& dir, int parallel);

}  // namespace creak::testing
