/*
 * Builds view and projection matrices for left-handed space and reads frustum planes back out of
 * their product. Both view builders share ViewFromAxes and differ in where the axes come from; a
 * caller multiplies projection by view and gives the result to FrustumPlanes, whose world-space
 * planes SphereVisible tests.
 */
#include <cmath>

#include "platform/render/view_math_internal.h"

namespace platform::render_detail {

namespace {

// The view of an eye at `p` whose right, up and forward are `axes`.
Mat4 ViewFromAxes(const Vec3 (&axes)[3], Vec3 p) {
  Mat4 v;
  for (int row = 0; row < 3; ++row) {
    v.at(row, 0) = axes[row].x;
    v.at(row, 1) = axes[row].y;
    v.at(row, 2) = axes[row].z;
    // Brings the eye to the origin: for `p` itself the row gives Dot(axis, p) - Dot(axis, p) = 0.
    v.at(row, 3) = -Dot(axes[row], p);
  }
  v.at(3, 3) = 1;
  return v;
}

}  // namespace

Mat4 ViewMatrix(Vec3 p, Quat q) {
  const Vec3 axes[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
  return ViewFromAxes(axes, p);
}

Mat4 LookAlongMatrix(Vec3 p, Vec3 forward, Vec3 up) {
  const Vec3 axes[3] = {Cross(up, forward), up, forward};
  return ViewFromAxes(axes, p);
}

// Perspective projection looking along +Z; depth to -1..1.
Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
  Mat4 p;
  p.at(0, 0) = f / aspect;
  p.at(1, 1) = f;
  // With near 1 and far 3 the two terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1, depth 3
  // gives (6 - 3) / 3 = 1.
  p.at(2, 2) = (zFar + zNear) / (zFar - zNear);
  p.at(2, 3) = -2 * zFar * zNear / (zFar - zNear);
  p.at(3, 2) = 1;
  return p;
}

std::array<Plane, 6> FrustumPlanes(const Mat4& vp) {
  std::array<Plane, 6> out;
  auto row = [&](int r) { return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const std::array<float, 4>* sides[3] = {&r0, &r1, &r2};
  int k = 0;
  for (auto* s : sides)
    for (float sign : {1.0f, -1.0f}) {
      // Inside means -w <= x <= w, so row 3 plus row 0 is the left plane and row 3 minus row 0 the
      // right; y and z follow alike.
      float a = r3[0] + sign * (*s)[0], b = r3[1] + sign * (*s)[1], c = r3[2] + sign * (*s)[2];
      float d = r3[3] + sign * (*s)[3];
      float len = std::sqrt(a * a + b * b + c * c);
      if (len < 1e-12f) len = 1;
      out[static_cast<size_t>(k++)] = {{a / len, b / len, c / len}, d / len};
    }
  return out;
}

}  // namespace platform::render_detail
