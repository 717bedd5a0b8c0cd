#pragma once
// Rotations. Euler angles are in degrees and are applied Z, then X, then Y
// (roll, pitch, yaw); a positive X angle pitches the forward axis down.
// Euler angles read back from a rotation lie in [0, 360).

#include "platform/math/vec.h"

namespace platform {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  /// Rotation by `degrees` about `axis` (need not be normalised).
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Euler angles in degrees, applied Z, then X, then Y.
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  /// Rotation whose forward (+Z) is `forward` and whose up is as close to
  /// `up` as possible. A zero forward gives the identity.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  /// Turns `from` towards `to` by at most `maxDegrees`.
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static Quat Slerp(Quat a, Quat b, float t);

  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;

  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  bool operator==(const Quat&) const = default;
};

/// Angle in degrees between two rotations, 0..180.
float Angle(Quat a, Quat b);

}  // namespace platform
