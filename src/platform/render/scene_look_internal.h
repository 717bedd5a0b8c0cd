#pragma once
// What the renderer reads from the scene file's "settings" each frame (see
// renderer.h for the keys). Engine-private: only the render module's own
// files include this.

#include "platform/math/vec.h"

namespace platform {
class Engine;
}

namespace platform::render_detail {

struct SceneLook {
  Vec3 ambient{0.1f, 0.1f, 0.1f};       // light every surface gets, rgb
  Vec3 fogColor{0.01f, 0.01f, 0.015f};  // also the clear colour
  float fog = 0;                        // exponential density per metre, at least 0
};

/// The loaded scene's look; a missing or malformed key keeps its default.
SceneLook ReadSceneLook(const Engine& engine);

}  // namespace platform::render_detail
