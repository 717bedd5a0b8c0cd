/*
 * Turns a view's lights into a list of depth-map views and, per light, the four floats the scene
 * shader reads. PlanShadows hands out layers in light order and stores a shadowed light's entry
 * twice: by its place in the given list, and beside its pointer, so that ShadowInfoFor can find it
 * for a camera whose lights come in another order.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/shadow_plan_internal.h"

namespace platform::render_detail {

namespace {

struct Face {
  Vec3 forward, up;
};
constexpr Face kCubeFaces[6] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                                {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};

// Extra texels of view past each edge of a map, so the filtered taps of a
// point near the edge read depths of the same map.
constexpr float kEdgeTexels = 3;

}  // namespace

ShadowPlan PlanShadows(const Light* const* lights, size_t count) {
  ShadowPlan plan;
  count = std::min<size_t>(count, kMaxLights);
  for (size_t i = 0; i < count; ++i) {
    float* info = &plan.lightInfo[i * 4];
    info[0] = -1;
    const Light& l = *lights[i];
    // Written as !(range > 0) so that a NaN range is turned away too. A light skipped here keeps
    // -1 and takes no layer.
    if (!l.shadows || l.kind == LightKind::Directional || !(l.range > 0) ||
        plan.shadowedCount >= kMaxShadowedLights)
      continue;
    const Transform& t = l.transform();
    Vec3 p = t.position();
    float zFar = l.range, zNear = std::max(0.05f, l.range * 0.01f);
    bool cube = l.kind == LightKind::Point || l.spotAngle > kMaxShadowSpotAngle;
    float halfTan = 0;
    // Taken before the count moves on: a point light after one spot light gets 1 and fills layers
    // 1 to 6.
    info[0] = static_cast<float>(plan.layers);
    if (cube) {
      // The tangent of 45 degrees is 1; three texels more on each side make it 1 + 6 / 512 =
      // 1.0117, a view of about 90.7 degrees.
      halfTan = 1 + 2 * kEdgeTexels / kShadowMapSize;
      Mat4 proj = Perspective(2 * std::atan(halfTan) / kDegToRad, 1, zNear, zFar);
      for (const Face& f : kCubeFaces)
        plan.viewProj[plan.layers++] = proj * LookAlongMatrix(p, f.forward, f.up);
      info[1] = 1;
    } else {
      float half = std::clamp(l.spotAngle, 0.1f, kMaxShadowSpotAngle) * 0.5f * kDegToRad;
      halfTan = std::tan(half) * (1 + 2 * kEdgeTexels / kShadowMapSize);
      Mat4 proj = Perspective(2 * std::atan(halfTan) / kDegToRad, 1, zNear, zFar);
      plan.viewProj[plan.layers++] = proj * ViewMatrix(p, t.rotation());
      info[1] = 0;
    }
    // At depth 1 the view is 2 * halfTan wide, so a cube face has 2.0234 / 512 = 0.00395 m per
    // texel.
    info[2] = 2 * halfTan / kShadowMapSize;
    plan.shadowed[plan.shadowedCount] = &l;
    std::copy_n(info, 4, plan.shadowedInfo[plan.shadowedCount]);
    ++plan.shadowedCount;
  }
  return plan;
}

void ShadowInfoFor(const ShadowPlan& plan, const Light* light, float out[4]) {
  out[0] = -1, out[1] = out[2] = out[3] = 0;
  for (int i = 0; i < plan.shadowedCount; ++i)
    if (plan.shadowed[i] == light) std::copy_n(plan.shadowedInfo[i], 4, out);
}

}  // namespace platform::render_detail
