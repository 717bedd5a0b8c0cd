/*
 * Loads the House and reads back its route, from the scene settings, and its views, from object
 * ids. Both readers look at whatever scene the engine holds, so the load comes first.
 */
#include "scenarios/house_level.h"

#include "platform/core/game_object.h"
#include "platform/core/value.h"

namespace creak::testing {

platform::Status LoadHouseLevel(platform::Engine& engine) {
  if (platform::Status s = engine.scenes().RegisterAssetScenes(); !s.ok()) return s;
  return engine.scenes().LoadNow("House");
}

std::vector<RouteStep> HouseRoute(const platform::Engine& engine) {
  std::vector<RouteStep> route;
  const platform::Value* steps = engine.scenes().settings().Find("route");
  if (!steps || !steps->IsArray()) return route;
  for (const platform::Value& step : steps->AsArray()) {
    const std::string text = step.IsString() ? step.AsString() : std::string();
    // Splits at the first blank only: "take key" gives {"take", "key"}. Without a blank the id
    // stays empty, and a step that is not a string becomes two empty strings.
    size_t blank = text.find(' ');
    if (blank == std::string::npos) {
      route.push_back({text, ""});
    } else {
      route.push_back({text.substr(0, blank), text.substr(blank + 1)});
    }
  }
  return route;
}

std::vector<std::string> HouseViews(platform::Engine& engine) {
  std::vector<std::string> views;
  // rfind from position 0 can match only at the start, so this is a prefix test.
  for (const platform::GameObject* o : engine.objects())
    if (o && o->sceneId().rfind("view_", 0) == 0) views.push_back(o->sceneId());
  return views;
}

}  // namespace creak::testing
