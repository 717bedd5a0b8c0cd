#pragma once
// The camera's matrices and view-frustum culling. Engine-private: only the
// render module's own files include this.
//
// World and camera space are left-handed: +X right, +Y up, +Z forward.

#include <array>
#include <cstddef>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform::render_detail {

// Column-major 4x4, as GL takes it: m[col * 4 + row].
struct Mat4 {
  std::array<float, 16> m{};
  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
};

/// View matrix of a camera at `p` with rotation `q`.
Mat4 ViewMatrix(Vec3 p, Quat q);

/// View matrix of an eye at `p` looking along unit `forward`, with `up`
/// (unit, at right angles to `forward`) as its up.
Mat4 LookAlongMatrix(Vec3 p, Vec3 forward, Vec3 up);

/// Perspective projection looking along +Z, `fovYDegrees` the vertical
/// field of view, `aspect` width over height; depth from `zNear` to `zFar`
/// (metres, 0 < zNear < zFar) maps to -1..1.
Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

/// A plane n . x + d = 0 with unit normal `n` pointing into the frustum.
struct Plane {
  Vec3 n;
  float d;
};

/// The six planes (left, right, bottom, top, near, far) of a view-projection.
std::array<Plane, 6> FrustumPlanes(const Mat4& vp);

/// False only when the sphere at `c` of radius `r` lies wholly outside one
/// plane; spheres near a frustum corner may pass although unseen.
inline bool SphereVisible(const std::array<Plane, 6>& planes, Vec3 c, float r) {
  for (const auto& p : planes)
    if (Dot(p.n, c) + p.d < -r) return false;
  return true;
}

}  // namespace platform::render_detail
