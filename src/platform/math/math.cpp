/*
 * Steps and measures vectors, and builds, combines, blends and reads back rotations as
 * quaternions. Sines, cosines and their inverses come from the portable trig functions, so that
 * machines agree on the result. Slerp normalises its result and EulerAngles its input, but
 * rotating a vector takes the quaternion to be of unit length already.
 */
#include <algorithm>
#include <cmath>

#include "platform/math/portable_trig.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
  Vec3 d = to - from;
  float len = d.Length();
  // Returning the target itself avoids overshoot and a division by zero. With a distance of 5 and
  // maxDelta 2, the step below is 0.4 of d.
  if (len <= maxDelta || len < 1e-9f) return to;
  return from + d * (maxDelta / len);
}

float Angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.SqrLength() * b.SqrLength());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can carry the quotient just past 1, where Acos would give NaN.
  float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return Acos(c) * kRadToDeg;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = degrees * kDegToRad * 0.5f;
  // Most Euler angles have a zero or two (a door about Y, a limb about X):
  // their sine and cosine are the very values Sin and Cos give for +0,
  // worked out once.
  static const float kSinZero = Sin(0.0f), kCosZero = Cos(0.0f);
  // Negative zero also equals 0, so the sign test sends it through Sin and Cos like other angles.
  const bool zero = h == 0 && !std::signbit(h);
  float s = zero ? kSinZero : Sin(h);
  return {n.x * s, n.y * s, n.z * s, zero ? kCosZero : Cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // Applied Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  // Two cross products replace the full product q * v * inverse(q). The shortcut holds only for
  // unit quaternions.
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

static Quat FromBasis(Vec3 right, Vec3 up, Vec3 fwd) {
  // Columns are the rotated X, Y, Z axes.
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch first finds a component well away from zero, because the others are divided by it.
  // A half turn about Y has the diagonal -1, 1, -1 and trace -1, so the third branch gets s = 4
  // and gives (0, 1, 0, 0).
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f);
  if (r.SqrLength() < 1e-12f) {
    // Forward is parallel to up: any perpendicular right axis will do.
    Vec3 alt = std::fabs(f.z) < 0.9f ? Vec3::Forward() : Vec3::Right();
    r = Cross(alt, f);
  }
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  return FromBasis(r, u, f);
}

static float DotQ(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign is dropped; this keeps the angle within 180
  // degrees.
  float d = std::min(std::fabs(DotQ(a.Normalized(), b.Normalized())), 1.0f);
  return d > 1.0f - 1e-7f ? 0.0f : 2.0f * Acos(d) * kRadToDeg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = DotQ(a, b);
  // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near 1 the sine used as divisor below approaches zero, so blend linearly instead. This also
  // catches a dot product rounded above 1, which Acos would turn into NaN.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = Acos(d);
  float s = Sin(th);
  float wa = Sin((1 - t) * th) / s, wb = Sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-6f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, which would break the
  // half-open range.
  if (r >= 360.0f) r -= 360.0f;
  return r == 0.0f ? 0.0f : r;  // no negative zero
}

Vec3 Quat::EulerAngles() const {
  // Inverse of q = qy * qx * qz (matrix R = Ry * Rx * Rz).
  Quat q = Normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);  // -sin(x)
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ax, ay, az;
  if (std::fabs(sx) < 0.99999f) {
    ax = Asin(sx);
    // Yaw's two terms share the factor cos(x), which is positive here and cancels in Atan2. Near
    // 90 degrees of pitch it vanishes, hence the other branch.
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    ay = Atan2(m02, m22);
    az = Atan2(m10, m11);
  } else {
    // Gimbal lock: fold roll into yaw.
    ax = sx > 0 ? 1.57079632679f : -1.57079632679f;
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    ay = Atan2(-m20, m00);
    az = 0;
  }
  return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

}  // namespace platform
