#pragma once
// The way out of a level, as its file names it: settings.route, an ordered
// list of steps "VERB ID" (one blank between), where VERB is
//   take   pick up the item ID
//   use    unlock the door or open the lock ID with the item in the hand
//   open   open the closed, free door ID
//   solve  solve the sliding-block board ID
//   exit   walk into the trigger ID that ends the level won
// and ID the scene id of the object the step acts on.

#include <string>
#include <vector>

#include "platform/core/status.h"
#include "platform/core/value.h"

namespace creak::bot {

enum class StepVerb { Take, Use, Open, Solve, Exit };

struct RouteStep {
  StepVerb verb = StepVerb::Take;
  std::string target;  // scene id
  std::string text;    // the step as written, for reports
};

/// Reads `settings`' route. An error names the step at fault: no route, a
/// step that is not a string, an unknown verb, a missing or extra word.
platform::Status ReadRoute(const platform::Value& settings, std::vector<RouteStep>& out);

}  // namespace creak::bot
