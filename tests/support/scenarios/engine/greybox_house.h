#pragma once
// A two-storey greybox house built in code from box colliders, shared by the
// physics and navigation tests and benchmarks: 20 x 20 m, 3 m storeys, four
// rooms per floor joined by 1 m doorways with closed doors in them (marked
// NavMeshIgnore), a straight stair of 15 steps up to the first floor, a
// roof, and furniture boxes in the rooms.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_ignore.h"
#include "platform/physics/box_collider.h"

namespace creak::testing {

/// A static box collider object: `center` and `size` in metres.
inline platform::GameObject& AddBox(platform::Engine& engine, const std::string& name, platform::Vec3 center,
                                    platform::Vec3 size, int layer = 0) {
  platform::GameObject& o = engine.CreateObject(name);
  o.transform().SetPosition(center);
  o.SetLayer(layer);
  o.AddComponent<platform::BoxCollider>()->size = size;
  return o;
}

class GreyboxHouse {
 public:
  static constexpr float kStorey = 3.0f;
  static constexpr float kWall = 0.2f;
  static constexpr float kStairX = 8.4f;  // centre line of the stair
  static constexpr float kStairWidth = 1.2f;
  static constexpr float kStairStartZ = -4.0f;  // foot of the stair
  static constexpr float kStairEndZ = -8.5f;    // top of the stair

  explicit GreyboxHouse(platform::Engine& engine) : engine_(engine) {
    Box("GroundSlab", {0, -0.1f, 0}, {20, 0.2f, 20});
    Slab(kStorey);
    Box("Roof", {0, 2 * kStorey + 0.1f, 0}, {20, 0.2f, 20});
    for (int floor = 0; floor < 2; ++floor) {
      const float y0 = static_cast<float>(floor) * kStorey;
      const float h = kStorey;
      Box("WallN", {0, y0 + h / 2, 10 - kWall / 2}, {20, h, kWall});
      Box("WallS", {0, y0 + h / 2, -10 + kWall / 2}, {20, h, kWall});
      Box("WallE", {10 - kWall / 2, y0 + h / 2, 0}, {kWall, h, 20});
      Box("WallW", {-10 + kWall / 2, y0 + h / 2, 0}, {kWall, h, 20});
      // Inner walls along x = 0 and z = 0, a doorway between each room pair.
      WallAlongZ(0, -10, 10, {-5, 5}, y0);
      WallAlongX(0, -10, 0, {-5}, y0);
      WallAlongX(0, 0, 10, {4}, y0);
      for (float rx : {-5.0f, 5.0f})
        for (float rz : {-5.0f, 5.0f}) {
          if (rx > 0 && rz < 0) continue;  // the stair room stays clear
          Box("Table", {rx - 1.5f, y0 + 0.4f, rz + 1.5f}, {1.2f, 0.8f, 0.8f});
          Box("Bed", {rx + 2.0f, y0 + 0.3f, rz - 2.5f}, {1.0f, 0.6f, 2.0f});
          Box("Cupboard", {rx - 3.5f, y0 + 1.0f, rz - 3.5f}, {0.6f, 2.0f, 1.2f});
        }
    }
    // The stair: 15 solid steps of 0.2 m rise and 0.3 m run, 1.2 m wide,
    // rising towards -z in the south-east room.
    for (int i = 0; i < 15; ++i) {
      const float top = 0.2f * static_cast<float>(i + 1);
      const float z = kStairStartZ - 0.3f * static_cast<float>(i) - 0.15f;
      Box("Step", {kStairX, top / 2, z}, {kStairWidth, top, 0.3f});
    }
    for (float y : {0.0f, kStorey})
      for (float rx : {-5.0f, 5.0f})
        for (float rz : {-5.0f, 5.0f}) rooms.push_back({rx, y, rz});
  }

  std::vector<platform::Vec3> rooms;  // the 8 room centres, on the floor
  std::vector<platform::GameObject*> doors;
  int boxCount = 0;

 private:
  platform::GameObject& Box(const std::string& name, platform::Vec3 c, platform::Vec3 s) {
    ++boxCount;
    return AddBox(engine_, name, c, s);
  }

  // The first-floor slab: everything but the stairwell.
  void Slab(float y) {
    const float x0 = kStairX - kStairWidth / 2, x1 = kStairX + kStairWidth / 2;
    const float t = 0.2f, cy = y - t / 2;
    Box("Slab", {(x0 - 10) / 2, cy, 0}, {x0 + 10, t, 20});
    Box("Slab", {(x1 + 10) / 2, cy, 0}, {10 - x1, t, 20});
    Box("Slab", {kStairX, cy, (kStairStartZ + 10) / 2}, {kStairWidth, t, 10 - kStairStartZ});
    Box("Slab", {kStairX, cy, (kStairEndZ - 10) / 2}, {kStairWidth, t, kStairEndZ + 10});
  }

  // A wall at x = `x` from z0 to z1 with 1 m doorways centred at `openings`.
  void WallAlongZ(float x, float z0, float z1, std::vector<float> openings, float y0) {
    float from = z0;
    for (float d : openings) {
      Box("InnerWall", {x, y0 + kStorey / 2, (from + d - 0.5f) / 2}, {kWall, kStorey, d - 0.5f - from});
      Door({x, y0, d}, true);
      from = d + 0.5f;
    }
    Box("InnerWall", {x, y0 + kStorey / 2, (from + z1) / 2}, {kWall, kStorey, z1 - from});
  }
  void WallAlongX(float z, float x0, float x1, std::vector<float> openings, float y0) {
    float from = x0;
    for (float d : openings) {
      Box("InnerWall", {(from + d - 0.5f) / 2, y0 + kStorey / 2, z}, {d - 0.5f - from, kStorey, kWall});
      Door({d, y0, z}, false);
      from = d + 0.5f;
    }
    Box("InnerWall", {(from + x1) / 2, y0 + kStorey / 2, z}, {x1 - from, kStorey, kWall});
  }
  // The lintel over a doorway and the closed door leaf in it.
  void Door(platform::Vec3 at, bool alongZ) {
    const float lintelH = kStorey - 2.2f;
    Box("Lintel", {at.x, at.y + 2.2f + lintelH / 2, at.z},
        alongZ ? platform::Vec3{kWall, lintelH, 1} : platform::Vec3{1, lintelH, kWall});
    platform::GameObject& door =
        Box("Door", {at.x, at.y + 1.1f, at.z},
            alongZ ? platform::Vec3{0.08f, 2.2f, 1} : platform::Vec3{1, 2.2f, 0.08f});
    door.AddComponent<platform::NavMeshIgnore>();
    doors.push_back(&door);
  }

  platform::Engine& engine_;
};

}  // namespace creak::testing
