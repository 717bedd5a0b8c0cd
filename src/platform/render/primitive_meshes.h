#pragma once
// The built-in meshes a MeshRenderer can show. Sizes in metres, centred on
// the object's origin, before the object's scale:
//   box       1 x 1 x 1 cube
//   plane     1 x 1 square in XZ, facing +Y (seen from both sides)
//   cylinder  diameter 1, height 2 (y -1..1), capped
//   sphere    diameter 1
//   capsule   diameter 1, height 2 overall (hemispheres included)
// Triangles are wound so that Cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace platform {

enum class MeshKind { Box, Plane, Cylinder, Sphere, Capsule };
inline constexpr int kMeshKindCount = 5;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;  // unit length, outward
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangle list
  float boundingRadius = 0;       // sphere about the origin holding every vertex
};

MeshData BuildPrimitive(MeshKind kind);

/// "box", "plane", "cylinder", "sphere", "capsule".
const char* MeshKindName(MeshKind kind);
/// False when `name` is not one of the names above.
bool ParseMeshKind(std::string_view name, MeshKind& out);

}  // namespace platform
