/*
 * Turns the level's route texts into typed steps, stopping at the first bad entry with a message
 * that gives its place, counted from 0. Steps gather in a local list that is handed over only once
 * the whole route has been read, so a failed call leaves the output empty.
 */
#include "bot/route.h"

#include <sstream>

#include "platform/core/message_text.h"

namespace creak::bot {

using platform::Status;
using platform::Value;

Status ReadRoute(const Value& settings, std::vector<RouteStep>& out) {
  out.clear();
  const Value* route = settings.IsObject() ? settings.Find("route") : nullptr;
  if (!route || !route->IsArray() || route->Size() == 0)
    return Status::Error("the level names no route (settings.route, a list of steps)");
  std::vector<RouteStep> steps;
  int index = 0;
  for (const Value& v : route->AsArray()) {
    const std::string where = "route step " + std::to_string(index++);
    if (!v.IsString()) return Status::Error(where + " is not a text \"VERB ID\"");
    std::istringstream words(v.AsString());
    std::string verb, id, extra;
    // A missing word stays empty, which the checks below rely on; a third word lands in extra, so
    // "take key two" is refused rather than cut short.
    words >> verb >> id >> extra;
    RouteStep step;
    if (verb == "take")
      step.verb = StepVerb::Take;
    else if (verb == "use")
      step.verb = StepVerb::Use;
    else if (verb == "open")
      step.verb = StepVerb::Open;
    else if (verb == "solve")
      step.verb = StepVerb::Solve;
    else if (verb == "exit")
      step.verb = StepVerb::Exit;
    else
      return Status::Error(where + " has an unknown verb " + platform::QuoteForMessage(verb) +
                           " (take, use, open, solve, exit)");
    if (id.empty())
      return Status::Error(where + " names no object: " + platform::QuoteForMessage(v.AsString()));
    if (!extra.empty())
      return Status::Error(where +
                           " has more than a verb and an id: " + platform::QuoteForMessage(v.AsString()));
    step.target = id;
    // Rebuilt with a single space, whatever spacing the level used.
    step.text = verb + " " + id;
    steps.push_back(std::move(step));
  }
  out = std::move(steps);
  return Status::Ok();
}

}  // namespace creak::bot
