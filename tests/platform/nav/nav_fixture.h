#pragma once
// Scenes for navigation tests: JSON text for a floor with boxes
// (BoxObject, scene_json.h), and helpers to measure paths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "scenarios/engine/scene_json.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {

/// A scene named "Nav" with `settings` (a JSON object body, may be empty)
/// and `objects` (JSON array elements), over a 10 x 10 m floor at y = 0.
inline std::string NavScene(const std::string& objects, const std::string& settings = "") {
  return R"({"scene": "Nav", "settings": {)" + settings + R"(}, "objects": [
    {"id": "floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}]})" +
         (objects.empty() ? "" : ", " + objects) + "]}";
}

inline float PathLength(platform::Vec3 from, const std::vector<platform::Vec3>& corners) {
  float total = 0;
  for (platform::Vec3 c : corners) {
    total += platform::Distance(from, c);
    from = c;
  }
  return total;
}

inline platform::NavMesh& Mesh(TestEngine& te) { return *te->Get<platform::NavMesh>(); }

}  // namespace creak::testing
