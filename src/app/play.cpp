#include "app/play.h"

#include <ostream>

#include "app/runner.h"

namespace creak {

int Play(const RunOptions& options, std::ostream& out, std::ostream& err) {
  // The window arrives with the renderer; until then play headless.
  err << "creak: no window yet; running headless for " << options.seconds << " s\n";
  RunOptions headless = options;
  headless.headless = true;
  return RunHeadless(headless, out, err);
}

}  // namespace creak
