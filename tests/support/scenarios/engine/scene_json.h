#pragma once
// Pieces of scene-file JSON for scenes tests build as text: vectors and
// static box objects.

#include <string>

#include "platform/math/vec.h"

namespace creak::testing {

/// `v` as a JSON array of three numbers.
inline std::string JsonVec(platform::Vec3 v) {
  auto n = [](float f) { return std::to_string(f); };
  return "[" + n(v.x) + "," + n(v.y) + "," + n(v.z) + "]";
}

/// A static box object entry on `layer` (walls, doors' sides, obstacles):
/// `pos` is its centre and `size` its extent in metres;
/// `extraComponents` adds components (JSON, each with a leading comma).
inline std::string BoxObject(const std::string& id, platform::Vec3 pos, platform::Vec3 size, int layer = 0,
                             const std::string& extraComponents = "") {
  return R"({"id":")" + id + R"(","layer":)" + std::to_string(layer) + R"(,"position":)" + JsonVec(pos) +
         R"(,"components":[{"type":"BoxCollider","size":)" + JsonVec(size) + "}" + extraComponents + "]}";
}

}  // namespace creak::testing
