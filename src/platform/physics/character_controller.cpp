#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/math/portable_trig.h"
#include "platform/physics/physics_world.h"

namespace platform {

CREAK_COMPONENT(CharacterController) {
  component.Field("height", &CharacterController::height)
      .Unit("m")
      .Note("total capsule height, at least twice the radius")
      .Field("radius", &CharacterController::radius)
      .Unit("m")
      .Field("center", &CharacterController::center)
      .Unit("m")
      .Note("capsule centre from the object's origin, turned with the object")
      .Field("stepOffset", &CharacterController::stepOffset)
      .Unit("m")
      .Note("the highest ledge it walks up")
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Unit("degrees")
      .Range(0, 90)
      .Note("the steepest ground it stands on; taken within the limits when it moves")
      .Getter("isGrounded", [](const CharacterController& c) { return c.isGrounded(); })
      .Getter("velocity", [](const CharacterController& c) { return c.velocity(); })
      .Unit("m/s")
      .Note("the movement actually made, per second");
}

namespace {

constexpr float kSkin = 0.01f;       // gap kept to what the capsule touches, metres
constexpr int kSlideIterations = 4;  // planes met per move phase
constexpr float kCeilingNormalY = -0.7f;
constexpr float kGroundNormalY = 0.1f;  // contacts this far up the normal touch the capsule's bottom

}  // namespace

CharacterController::~CharacterController() {
  if (world_) world_->RemoveController(*this);
}

void CharacterController::OnEnable() {
  if (auto* world = engine().Get<PhysicsWorld>()) world->AddController(*this);
}

void CharacterController::OnDisable() {
  if (world_) world_->RemoveController(*this);
}

Vec3 CharacterController::worldCenter() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * center;
}

float CharacterController::capsuleHeight() const {
  return std::max(std::fabs(height), 2 * std::fabs(radius));
}

bool CharacterController::SimpleMove(Vec3 speed) {
  const float dt = engine().time().deltaTime;
  if (dt <= 0) return grounded_;
  const float g = world_ ? world_->gravity().y : -9.81f;
  const float vy = fallSpeed_ + g * dt;
  uint32_t flags = Move({speed.x * dt, vy * dt, speed.z * dt});
  fallSpeed_ = (flags & kCollisionBelow) ? 0.0f : vy;
  return grounded_;
}

namespace {

// One move of a capsule through the world: collide and slide, step up and
// down. Works on the capsule centre.
struct Mover {
  PhysicsWorld& world;
  const CharacterController& cc;
  Vec3 c;          // capsule centre
  float footY;     // capsule bottom before the move
  float cosSlope;  // walkable ground has normal.y >= this
  float climb;     // contacts up to this height above footY may be walked onto
  uint32_t flags = kCollisionNone;
  bool onWalkable = false;  // the last descent ended on walkable ground
  float groundY = 0;        // height of that ground contact

  bool Walkable(Vec3 n) const { return n.y >= cosSlope - 1e-4f; }

  bool Sweep(Vec3 dir, float dist, PhysicsWorld::SweepHit& hit) const {
    return world.SweepController(cc, c, dir, dist, hit);
  }

  // Ground under a contact met while moving down. The contact normal of a
  // capsule resting on a ledge's edge leans outwards, so the face under the
  // contact point decides: probed just inside the contact, straight down.
  bool WalkableGround(const PhysicsWorld::SweepHit& hit) const {
    if (Walkable(hit.normal)) return true;
    Vec3 out{hit.point.x - c.x, 0, hit.point.z - c.z};
    out = out.SqrLength() > 1e-10f ? out.Normalized() : Vec3{};
    Vec3 from = hit.point + out * 0.02f + Vec3{0, 0.05f, 0};
    Vec3 face;
    return world.ControllerGroundNormal(cc, from, 0.1f, face) && Walkable(face);
  }

  // Below: the capsule's bottom rests on something (also a ledge's edge or
  // steep ground) while moving down.
  void Classify(Vec3 n, bool vertical) {
    if (n.y <= kCeilingNormalY)
      flags |= kCollisionAbove;
    else if (vertical && n.y > kGroundNormalY)
      flags |= kCollisionBelow;
    else
      flags |= kCollisionSides;
  }

  // Moves by `delta`, sliding along what it meets. In the horizontal phase
  // surfaces that are too steep, or touched above the climb height, act
  // as vertical walls so the capsule does not ride up them.
  void Slide(Vec3 delta, bool horizontal) {
    Vec3 prevNormal;
    bool hasPrev = false;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = delta.Length();
      if (len < 1e-6f) return;
      const Vec3 dir = delta / len;
      PhysicsWorld::SweepHit hit;
      if (!Sweep(dir, len + kSkin, hit)) {
        c += delta;
        return;
      }
      const float moved = Clamp(hit.distance - kSkin, 0.0f, len);
      c += dir * moved;
      Vec3 n = hit.normal;
      Classify(n, !horizontal);
      if (horizontal) {
        const bool climbable = Walkable(n) && hit.point.y - footY <= climb + 1e-3f;
        if (!climbable) {
          n.y = 0;
          n = n.SqrLength() > 1e-8f ? n.Normalized() : -dir;
        }
      } else if (dir.y < 0 && WalkableGround(hit)) {
        onWalkable = true;  // landed
        groundY = hit.point.y;
        return;
      }
      const Vec3 rest = dir * (len - moved);
      Vec3 next = rest - n * Dot(rest, n);
      if (hasPrev && Dot(next, prevNormal) < 0) {
        // Caught between two planes: follow their crease.
        Vec3 crease = Cross(prevNormal, n).Normalized();
        next = crease * Dot(rest, crease);
      }
      prevNormal = n;
      hasPrev = true;
      delta = next;
    }
  }

  // Moves down by `down` metres, landing on walkable ground; ground within
  // twice the skin counts as touched.
  void Descend(float down) {
    PhysicsWorld::SweepHit hit;
    if (!Sweep(Vec3::Down(), down + 2 * kSkin, hit)) {
      c.y -= down;
      return;
    }
    const float moved = std::max(std::min(down, hit.distance - kSkin), -kSkin);
    c.y -= moved;
    Classify(hit.normal, true);
    if (WalkableGround(hit)) {
      onWalkable = true;
      groundY = hit.point.y;
      return;
    }
    // Too steep to stand on: slide down along it with what is left.
    const float rest = down - std::max(moved, 0.0f);
    if (rest <= 1e-6f) return;
    Vec3 d{0, -rest, 0};
    Slide(d - hit.normal * Dot(d, hit.normal), false);
  }
};

}  // namespace

uint32_t CharacterController::Move(Vec3 motion) {
  Transform& t = transform();
  const float dt = engine().time().deltaTime;
  const Vec3 start = t.position();
  if (!world_) {
    t.SetPosition(start + motion);
    velocity_ = dt > 0 ? motion / dt : Vec3{};
    grounded_ = false;
    flags_ = kCollisionNone;
    return flags_;
  }
  world_->SyncIfStale();

  const float r = std::fabs(radius);
  const float h = capsuleHeight();
  const Vec3 offset = worldCenter() - start;
  Mover m{*world_, *this, start + offset, 0, Cos(Clamp(slopeLimit, 0.0f, 90.0f) * kDegToRad), 0};
  world_->PlaceController(*this, m.c, r, h);
  m.c += world_->ResolveControllerOverlap(*this);
  m.footY = m.c.y - h * 0.5f;
  m.climb = std::max(std::max(stepOffset, 0.0f), r * (1 - m.cosSlope));

  const Vec3 horizontal{motion.x, 0, motion.z};
  const bool moving = horizontal.SqrLength() > 1e-12f;

  // Walking while grounded first steps up so that low ledges pass under the
  // capsule, then comes down by as much (plus the motion's own descent).
  // The step stands only if it lands on walkable ground at most stepOffset
  // above the feet; otherwise the move is made again without it.
  bool stepped = false;
  if (grounded_ && moving && stepOffset > 0 && motion.y <= 0) {
    Mover up = m;
    PhysicsWorld::SweepHit hit;
    const float raised =
        up.Sweep(Vec3::Up(), stepOffset + kSkin, hit) ? std::max(0.0f, hit.distance - kSkin) : stepOffset;
    up.c.y += raised;
    up.Slide(horizontal, true);
    up.Descend(raised - motion.y);
    if (up.onWalkable && up.groundY <= m.footY + stepOffset + 1e-3f) {
      m.c = up.c;
      m.flags = up.flags;
      stepped = true;
    }
  }
  if (!stepped) {
    if (moving) m.Slide(horizontal, true);
    if (motion.y > 0)
      m.Slide({0, motion.y, 0}, false);
    else
      m.Descend(-motion.y);
  }

  t.SetPosition(m.c - offset);
  world_->PlaceController(*this, worldCenter(), r, h);
  const Vec3 end = t.position();
  velocity_ = dt > 0 ? (end - start) / dt : Vec3{};
  flags_ = m.flags;
  grounded_ = (flags_ & kCollisionBelow) != 0;
  return flags_;
}

}  // namespace platform
