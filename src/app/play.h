#pragma once
// Playing in a window. Where no display can be opened, says so in one line
// and runs headless instead, writing a few screenshots to the data folder.

#include <iosfwd>

#include "app/options.h"

namespace creak {

int Play(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace creak
