#pragma once
// Which lights cast shadows in a frame and the depth maps they take.
// Engine-private: only the render module's own files include this.
//
// The depth maps are the layers of one array texture, kShadowMapSize
// pixels square: a spot light takes one layer (a perspective view along its
// cone), a point light six (90 degree views along +X, -X, +Y, -Y, +Z, -Z,
// in that order, each a little wider so filtered lookups near a face's edge
// stay on it). Depth runs from near (a hundredth of the range, 0.05 m at
// least) to the light's range.

#include <cstddef>

#include "platform/render/light.h"
#include "platform/render/view_math_internal.h"

namespace platform::render_detail {

inline constexpr int kShadowMapSize = 512;
inline constexpr int kMaxShadowLayers = kMaxShadowedLights * 6;

struct ShadowPlan {
  int layers = 0;                   // layers in use, from 0
  Mat4 viewProj[kMaxShadowLayers];  // world to clip space of each layer
  // Per light of the view (the order the lights were given): the scene
  // shader's uLightShadow entry (first layer or -1, 1 for six faces, texel
  // size in metres per metre of depth, unused).
  float lightInfo[kMaxLights * 4] = {};
  const Light* shadowed[kMaxShadowedLights] = {};
  float shadowedInfo[kMaxShadowedLights][4] = {};  // their entries, as above
  int shadowedCount = 0;
};

/// Plans the maps for `lights` (the view's lights in its order, at most
/// kMaxLights): the first kMaxShadowedLights spot and point lights with
/// `shadows` and a positive range get them.
ShadowPlan PlanShadows(const Light* const* lights, size_t count);

/// The entry (4 floats) of `light` in `plan`, or "no shadow" when the plan
/// gave it none: for the other cameras, which reuse the main camera's maps.
void ShadowInfoFor(const ShadowPlan& plan, const Light* light, float out[4]);

}  // namespace platform::render_detail
