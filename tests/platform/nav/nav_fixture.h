#pragma once
// Scenes for navigation tests: JSON text for a floor with boxes, and helpers
// to measure paths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "support/test_engine.h"

namespace creak::testing {

/// A scene named "Nav" with `settings` (a JSON object body, may be empty)
/// and `objects` (JSON array elements), over a 10 x 10 m floor at y = 0.
inline std::string NavScene(const std::string& objects, const std::string& settings = "") {
  return R"({"scene": "Nav", "settings": {)" + settings + R"(}, "objects": [
    {"id": "floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}]})" +
         (objects.empty() ? "" : ", " + objects) + "]}";
}

/// A box object entry; `extra` adds components (JSON, leading comma).
inline std::string BoxEntry(const std::string& id, platform::Vec3 c, platform::Vec3 s,
                            const std::string& extra = "") {
  auto num = [](float f) { return std::to_string(f); };
  return R"({"id": ")" + id + R"(", "position": [)" + num(c.x) + "," + num(c.y) + "," + num(c.z) +
         R"(], "components": [{"type": "BoxCollider", "size": [)" + num(s.x) + "," + num(s.y) + "," +
         num(s.z) + "]}" + extra + "]}";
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
