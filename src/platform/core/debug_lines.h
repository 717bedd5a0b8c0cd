#pragma once
// Debug geometry as line lists (collider outlines, the navigation mesh).
// Subsystems that have some implement DebugLineSource; the renderer's debug
// overlay collects from every subsystem that does.

#include <vector>

#include "platform/math/vec.h"

namespace platform {

struct DebugLine {
  Vec3 a, b;  // world positions, metres
  Color color;
};

class DebugLineSource {
 public:
  virtual ~DebugLineSource() = default;
  virtual void CollectDebugLines(std::vector<DebugLine>& out) const = 0;
};

}  // namespace platform
