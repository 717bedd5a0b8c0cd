#pragma once
// Builds a scene's objects from its JSON text, off-world, validating every
// id, type, field and reference first. On any error nothing is built and
// the status names the file, object id, component and field.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/status.h"
#include "platform/core/value.h"

namespace platform {

class Engine;

struct BuiltScene {
  std::string name;  // the file's "scene" key
  Value settings;
  std::vector<std::unique_ptr<GameObject>> objects;  // file order
};

Status BuildScene(Engine& engine, std::string_view jsonText, const std::string& label, BuiltScene& out);

}  // namespace platform
