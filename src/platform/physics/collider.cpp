/*
 * Holds what colliders share: registration with the physics world while enabled, the lookup of
 * their rigidbody, and the geometry of their shapes. shape() passes the object's lossy scale to
 * the subclass's ShapeForScale, and AppendTriangles places the result in the world by the
 * transform. DistanceToShape and AppendShapeTriangles work on a plain ColliderShape and need no
 * component.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/math/portable_trig.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

CREAK_ABSTRACT_COMPONENT(Collider) {
  component.Field("center", &Collider::center)
      .Unit("m")
      .Note("offset of the shape from the object's origin, in object space")
      .Field("isTrigger", &Collider::isTrigger)
      .Note("reports what enters it instead of blocking it");
}

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

void AddTriangle(std::vector<Vec3>& vertices, std::vector<int>& indices, Vec3 a, Vec3 b, Vec3 c,
                 Vec3 inside) {
  // Keep the winding counter-clockwise seen from outside: the normal
  // (b - a) x (c - a) must point away from the shape's inner point.
  Vec3 n = Cross(b - a, c - a);
  if (Dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  // Indices start from the current size, so shapes can be appended one after another to the same
  // buffers. Triangles share no vertices.
  int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.push_back(base);
  indices.push_back(base + 1);
  indices.push_back(base + 2);
}

// Closest point to `p` on the segment from `a` to `b`.
Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float len2 = ab.SqrLength();
  // A segment of no length, as in a capsule that is really a sphere, would divide by zero below.
  if (len2 < 1e-12f) return a;
  float t = Clamp01(Dot(p - a, ab) / len2);
  return a + ab * t;
}

}  // namespace

// `p` is relative to the shape's centre and along its axes; s.center is not applied here. Points
// inside give 0.
float DistanceToShape(const ColliderShape& s, Vec3 p) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Per axis, how far `p` lies beyond the face: half extents (1, 1, 1) and p (4, 5, 0) give
      // (3, 4, -1), clamped to (3, 4, 0), so the distance is 5.
      Vec3 q = Abs(p) - s.halfExtents;
      Vec3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
      return outside.Length();
    }
    case ColliderShape::Kind::Sphere:
      return std::max(0.0f, p.Length() - s.radius);
    case ColliderShape::Kind::Capsule: {
      // Half the straight part between the caps: height 2 and radius 0.5 leave 0.5.
      float half = std::max(0.0f, s.height * 0.5f - s.radius);
      Vec3 c = ClosestOnSegment({0, -half, 0}, {0, half, 0}, p);
      return std::max(0.0f, Distance(c, p) - s.radius);
    }
  }
  return 0;
}

void AppendShapeTriangles(const ColliderShape& s, Vec3 position, Quat rotation, std::vector<Vec3>& vertices,
                          std::vector<int>& indices) {
  auto world = [&](Vec3 local) { return position + rotation * local; };
  const Vec3 mid = world(Vec3{});
  if (s.kind == ColliderShape::Kind::Box) {
    const Vec3 h = s.halfExtents;
    Vec3 c[8];
    // Bits 0, 1 and 2 of the index pick the sign of x, y and z, so corner 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i)
      c[i] = world({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Each row runs round its face's edge, so the cut from first to third corner gives two
    // triangles that fill it. The direction does not matter, as AddTriangle sets the winding.
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
      AddTriangle(vertices, indices, c[f[0]], c[f[1]], c[f[2]], mid);
      AddTriangle(vertices, indices, c[f[0]], c[f[2]], c[f[3]], mid);
    }
    return;
  }
  // Spheres and capsules: a latitude/longitude mesh; a capsule's two caps
  // are pulled apart by its straight part.
  constexpr int kSegments = 12;
  constexpr int kRings = 6;  // per cap
  constexpr float kPi = 3.14159265f;
  const float half =
      s.kind == ColliderShape::Kind::Capsule ? std::max(0.0f, s.height * 0.5f - s.radius) : 0.0f;
  auto point = [&](int ring, int seg, float offset) {
    // ring 0 = top pole, kRings = equator, 2 * kRings = bottom pole
    float lat = kPi * 0.5f - kPi * static_cast<float>(ring) / (2 * kRings);
    float lon = 2 * kPi * static_cast<float>(seg) / kSegments;
    float r = Cos(lat) * s.radius;
    return Vec3{r * Cos(lon), Sin(lat) * s.radius + offset, r * Sin(lon)};
  };
  for (int ring = 0; ring < 2 * kRings; ++ring) {
    // The offset goes by strip, not by ring, so the equator is made twice, at +half and at -half,
    // and the wall below joins the two.
    const float offset = ring < kRings ? half : -half;
    const Vec3 inside = world({0, offset, 0});
    for (int seg = 0; seg < kSegments; ++seg) {
      Vec3 a = world(point(ring, seg, offset)), b = world(point(ring, seg + 1, offset));
      Vec3 c = world(point(ring + 1, seg, offset)), d = world(point(ring + 1, seg + 1, offset));
      // All points of a pole ring coincide, so the triangle with two corners there would have no
      // area and is skipped.
      if (ring != 0) AddTriangle(vertices, indices, a, b, c, inside);
      if (ring != 2 * kRings - 1) AddTriangle(vertices, indices, b, d, c, inside);
    }
  }
  if (half > 0) {
    for (int seg = 0; seg < kSegments; ++seg) {
      Vec3 a = world(point(kRings, seg, half)), b = world(point(kRings, seg + 1, half));
      Vec3 c = world(point(kRings, seg, -half)), d = world(point(kRings, seg + 1, -half));
      AddTriangle(vertices, indices, a, b, c, mid);
      AddTriangle(vertices, indices, b, d, c, mid);
    }
  }
}

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (auto* world = engine().Get<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

ColliderShape Collider::shape() const { return ShapeForScale(transform().lossyScale()); }

Rigidbody* Collider::attachedRigidbody() const {
  // The parent search runs again only when the hierarchy epoch has changed. A null result is kept
  // as well, so a collider without a body does not search on each call.
  const uint64_t epoch = Transform::hierarchyEpoch();
  if (attachedEpoch_ != epoch) {
    attached_ = gameObject().GetComponentInParent<Rigidbody>();
    attachedEpoch_ = epoch;
  }
  return attached_;
}

void Collider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  ColliderShape s = shape();
  const Transform& t = transform();
  Quat rot = t.rotation();
  // The shape's centre is already scaled, so it is only rotated and moved here.
  AppendShapeTriangles(s, t.position() + rot * s.center, rot, vertices, indices);
}

}  // namespace platform
