/*
 * Generates the built-in meshes on the CPU and maps their kinds to and from names. Each shape
 * fills a Builder with flat faces, caps or a profile swept around the Y axis, and Finish then
 * measures the bounding radius and moves the mesh out. Vertices are repeated where surfaces meet
 * at a hard edge, because each carries a single normal. Winding is settled per triangle from an
 * outward direction the caller passes, so shape code may list corners in either turning sense.
 */
#include "platform/render/primitive_meshes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSegments = 16;  // around the Y axis
constexpr int kRings = 12;     // pole to pole on a sphere

struct Builder {
  MeshData mesh;
  // The returned index is 16 bits wide, so a mesh must stay within 65536 vertices. The sphere uses
  // 13 rows of 17, which is 221.
  uint16_t Add(Vec3 p, Vec3 n) {
    mesh.vertices.push_back({p, n.Normalized()});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
  }
  // Adds triangle (a, b, c), flipped if needed so that it faces along `outward`.
  void Triangle(uint16_t a, uint16_t b, uint16_t c, Vec3 outward) {
    Vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
    // A negative dot product means the winding faces inward. For the box's +X face, u x v is
    // (0,0,1) x (0,1,0) = (-1,0,0), so b and c are swapped; the -X face keeps its order.
    if (Dot(Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
  // Corners must follow the perimeter, since the quad is split along the a-c diagonal.
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, Vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }
  MeshData Finish() {
    float r = 0;
    for (const auto& v : mesh.vertices) r = std::max(r, v.position.Length());
    mesh.boundingRadius = r;
    // The mesh is a member, so a plain return would copy it. The builder must not be used for more
    // geometry afterwards.
    return std::move(mesh);
  }
};

void AddBoxFace(Builder& b, Vec3 normal, Vec3 u, Vec3 v) {
  Vec3 c = normal * 0.5f;
  uint16_t i0 = b.Add(c - u * 0.5f - v * 0.5f, normal);
  uint16_t i1 = b.Add(c + u * 0.5f - v * 0.5f, normal);
  uint16_t i2 = b.Add(c + u * 0.5f + v * 0.5f, normal);
  uint16_t i3 = b.Add(c - u * 0.5f + v * 0.5f, normal);
  b.Quad(i0, i1, i2, i3, normal);
}

MeshData Box() {
  Builder b;
  AddBoxFace(b, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  AddBoxFace(b, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  AddBoxFace(b, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  AddBoxFace(b, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
  AddBoxFace(b, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  AddBoxFace(b, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  return b.Finish();
}

MeshData Plane() {
  Builder b;
  AddBoxFace(b, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  // The borrowed box face lies at y = 0.5; flattening it moves the positions only, so the +Y
  // normals stay.
  for (auto& v : b.mesh.vertices) v.position.y = 0;
  return b.Finish();
}

Vec3 Around(int segment, float radius, float y) {
  float a = 2 * kPi * static_cast<float>(segment) / kSegments;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// A ring-by-ring surface of revolution: profile points (radius, y, normal
// radius, normal y) from bottom to top.
struct ProfilePoint {
  float radius, y, nRadius, nY;
};

void AddRevolution(Builder& b, const std::vector<ProfilePoint>& profile) {
  auto first = static_cast<uint16_t>(b.mesh.vertices.size());
  // Each profile point makes a row of 17 vertices. The last repeats the first one's place, which
  // lets the quads below run to s + 1 without wrapping.
  for (const auto& p : profile)
    for (int s = 0; s <= kSegments; ++s) {
      Vec3 dir = Around(s, 1, 0);
      b.Add({dir.x * p.radius, p.y, dir.z * p.radius}, {dir.x * p.nRadius, p.nY, dir.z * p.nRadius});
    }
  constexpr int row = kSegments + 1;
  for (size_t r = 0; r + 1 < profile.size(); ++r)
    for (int s = 0; s < kSegments; ++s) {
      // With first = 0, r = 1 and s = 2 the corners are 19, 20, 37 and 36: two neighbours, then
      // the same two one row up.
      auto i0 = static_cast<uint16_t>(first + r * row + s);
      auto i1 = static_cast<uint16_t>(i0 + 1);
      auto i2 = static_cast<uint16_t>(i1 + row);
      auto i3 = static_cast<uint16_t>(i0 + row);
      // Left unnormalised because Triangle uses only the sign of its dot product.
      Vec3 mid = (b.mesh.vertices[i0].normal + b.mesh.vertices[i2].normal);
      // Degenerate triangles at the poles are skipped.
      Vec3 p0 = b.mesh.vertices[i0].position, p1 = b.mesh.vertices[i1].position;
      Vec3 p2 = b.mesh.vertices[i2].position, p3 = b.mesh.vertices[i3].position;
      if ((p1 - p0).SqrLength() > 1e-12f) b.Triangle(i0, i1, i2, mid);
      if ((p3 - p2).SqrLength() > 1e-12f) b.Triangle(i0, i2, i3, mid);
    }
}

void AddCap(Builder& b, float y, float radius, float ny) {
  uint16_t centre = b.Add({0, y, 0}, {0, ny, 0});
  auto first = static_cast<uint16_t>(b.mesh.vertices.size());
  // The rim gets its own vertices, as the cylinder's side needs radial normals at the same places.
  for (int s = 0; s <= kSegments; ++s) b.Add(Around(s, radius, y), {0, ny, 0});
  for (int s = 0; s < kSegments; ++s)
    b.Triangle(centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1), {0, ny, 0});
}

MeshData Cylinder() {
  Builder b;
  AddRevolution(b, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
  AddCap(b, 1, 0.5f, 1);
  AddCap(b, -1, 0.5f, -1);
  return b.Finish();
}

// Rings of a hemisphere of radius `r` centred at height `cy`, from its
// pole (bottom when `lower`) to its equator, or equator to pole.
void AddHemisphereRings(std::vector<ProfilePoint>& out, float r, float cy, bool lower) {
  int half = kRings / 2;
  for (int i = 0; i <= half; ++i) {
    float t = lower ? static_cast<float>(i) / half : static_cast<float>(half - i) / half;
    float polar = t * kPi / 2;  // 0 at the pole, pi/2 at the equator
    float ny = std::cos(polar) * (lower ? -1.0f : 1.0f);
    float nr = std::sin(polar);
    // The upper half thus starts one step above its equator, and the caller must have supplied
    // that row.
    if (!lower && i == 0) continue;  // equator already added by the part below
    out.push_back({nr * r, cy + ny * r, nr, ny});
  }
}

MeshData Sphere() {
  Builder b;
  std::vector<ProfilePoint> profile;
  AddHemisphereRings(profile, 0.5f, 0, true);
  AddHemisphereRings(profile, 0.5f, 0, false);
  AddRevolution(b, profile);
  return b.Finish();
}

MeshData Capsule() {
  Builder b;
  std::vector<ProfilePoint> profile;
  AddHemisphereRings(profile, 0.5f, -0.5f, true);
  // The lower half ends at y = -0.5, so the upper equator is added by hand; the span between the
  // two rows is the straight side.
  profile.push_back({0.5f, 0.5f, 1, 0});
  AddHemisphereRings(profile, 0.5f, 0.5f, false);
  AddRevolution(b, profile);
  return b.Finish();
}

// Indexed by the enum's value, so the order must match MeshKind.
constexpr const char* kNames[kMeshKindCount] = {"box", "plane", "cylinder", "sphere", "capsule"};

}  // namespace

MeshData BuildPrimitive(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return Box();
    case MeshKind::Plane:
      return Plane();
    case MeshKind::Cylinder:
      return Cylinder();
    case MeshKind::Sphere:
      return Sphere();
    case MeshKind::Capsule:
      return Capsule();
  }
  return Box();
}

const char* MeshKindName(MeshKind kind) {
  int i = static_cast<int>(kind);
  return i >= 0 && i < kMeshKindCount ? kNames[i] : "box";
}

// The match is exact and case-sensitive; `out` is left untouched on failure.
bool ParseMeshKind(std::string_view name, MeshKind& out) {
  for (int i = 0; i < kMeshKindCount; ++i)
    if (name == kNames[i]) {
      out = static_cast<MeshKind>(i);
      return true;
    }
  return false;
}

}  // namespace platform
