/*
 * Mirrors the scene's colliders, rigid bodies and character controllers into a Bullet world, steps
 * it, and answers casts, sweeps and overlap tests. Each Bullet object belongs to an Entry that
 * holds one Slot per shape, and its user pointer leads back to that Entry. A fixed step pulls
 * transforms and settings into Bullet, simulates, writes the poses of moving bodies back and scans
 * the contacts. Events found by the scan wait in `pending` until AfterFixedSteps delivers them.
 * Change stamps let the sync pass quickly over objects that did not move.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/portable_trig.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

// Broadphase groups: static geometry never pairs with static geometry.
constexpr int kGroupStatic = 1 << 6;
constexpr int kGroupStaticTrigger = 1 << 7;
constexpr int kGroupMoving = 1 << 8;
constexpr int kMaskAll = kGroupStatic | kGroupStaticTrigger | kGroupMoving;

constexpr float kMaxQueryDistance = 1000.0f;
constexpr float kTouchDistance = 0.005f;   // contact points closer than this touch
constexpr float kInsideTolerance = 1e-4f;  // a query origin this close counts as inside

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
// Normalized so that rounding in Bullet's rotations does not reach the transforms.
Quat FromBt(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.Normalized(); }
btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// Builds the Bullet shape around the origin; the callers apply the collider's centre through a
// transform. Sizes are raised to at least 1e-3 so that a zero scale still gives Bullet a solid
// shape. The ColliderShape itself, which exact rays use, keeps its own values.
std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 h{std::max(s.halfExtents.x, 1e-3f), std::max(s.halfExtents.y, 1e-3f),
             std::max(s.halfExtents.z, 1e-3f)};
      // Half extents (1, 1, 0.05) give a margin of min(0.04, 0.4 * 0.05) = 0.02 below; a box with
      // all of them at 1 gets 0.04.
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Thin boxes need a margin below their half thickness.
      box->setMargin(std::min(0.04f, 0.4f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, 1e-3f));
    case ColliderShape::Kind::Capsule: {
      float r = std::max(s.radius, 1e-3f);
      // Bullet's capsule height counts only the straight part between the cap centres: a total
      // height of 2 with radius 0.5 gives 1. A total below the diameter gives 0, which is a
      // sphere.
      return std::make_unique<btCapsuleShape>(r, std::max(0.0f, s.height - 2 * r));
    }
  }
  return nullptr;
}

// Where a ray from `o` along unit `d` (both in the shape's frame) enters
// `s`, within `maxT`; `n` gets the outward normal there. The origin must lie
// outside the shape.
bool RayShape(const ColliderShape& s, Vec3 o, Vec3 d, float maxT, float& t, Vec3& n) {
  // Nearest root of the ray and sphere equation for a unit `d`. From (0, 0, -5) along +Z with r =
  // 1: b = -5, cc = 24, h = 1, so the result is 5 - 1 = 4. A miss gives -1 and a sphere behind the
  // origin some negative value, so callers reject both with one test.
  auto sphere = [&](Vec3 c, float r) {
    Vec3 oc = o - c;
    float b = Dot(oc, d), cc = Dot(oc, oc) - r * r;
    float h = b * b - cc;
    if (h < 0) return -1.0f;
    return -b - std::sqrt(h);
  };
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Each axis limits t to the stretch where the ray runs between that axis's two faces, and
      // the ray is in the box where all stretches overlap. `axis` keeps the face pair entered
      // last, which is where the surface is hit.
      float enter = -1e30f, exit = 1e30f;
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        const float oi = (&o.x)[i], di = (&d.x)[i], hi = (&s.halfExtents.x)[i];
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // and otherwise the axis sets no limit. This also avoids dividing by zero.
        if (std::fabs(di) < 1e-12f) {
          if (std::fabs(oi) > hi) return false;
          continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        // With a negative direction the positive face comes first; sorting makes t1 the entry for
        // either sign.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
          enter = t1;
          axis = i;
        }
        exit = std::min(exit, t2);
        // The ray leaves one pair of faces before it enters another, so it passes beside the box.
        if (enter > exit) return false;
      }
      // A negative entry means the box does not lie ahead of the origin. `axis` is still -1 when
      // the direction is near zero on all three axes.
      if (axis < 0 || enter < 0 || enter > maxT) return false;
      t = enter;
      // The normal opposes the ray on the axis entered last: moving towards +X hits the -X face,
      // so it is (-1, 0, 0).
      n = Vec3{};
      (&n.x)[axis] = (&d.x)[axis] > 0 ? -1.0f : 1.0f;
      return true;
    }
    case ColliderShape::Kind::Sphere: {
      float hit = sphere({}, s.radius);
      if (hit < 0 || hit > maxT) return false;
      t = hit;
      // The hit point lies `radius` away from the centre, so this division gives unit length.
      n = (o + d * t) / s.radius;
      return true;
    }
    case ColliderShape::Kind::Capsule: {
      // The straight part first, then the cap on the side it was missed.
      const float half = std::max(0.0f, s.height * 0.5f - s.radius), r = s.radius;
      // Squared length of the direction across the capsule's axis. Seen along Y the straight part
      // is a circle, and since `d` loses its Y part there, the root below has to be divided by
      // `a`.
      const float a = d.x * d.x + d.z * d.z;
      float hit = -1;
      if (a > 1e-12f) {
        const float b = o.x * d.x + o.z * d.z, c = o.x * o.x + o.z * o.z - r * r;
        const float h = b * b - a * c;
        // The caps lie within the endless cylinder around the axis, so a ray that misses the
        // cylinder misses them too.
        if (h < 0) return false;
        hit = (-b - std::sqrt(h)) / a;
        const float y = o.y + d.y * hit;
        // The cylinder is entered beyond the straight part, so the capsule can only be met at the
        // cap on that end. A ray starting over a cap, within the cylinder, gets a negative root
        // first, and this replaces it with the distance to the cap.
        if (y < -half || y > half) hit = sphere({0, y < -half ? -half : half, 0}, r);
      } else {
        // A ray along the axis never crosses the side. It either runs outside the radius and
        // misses, or meets the cap facing it: the lower one when going up.
        if (o.x * o.x + o.z * o.z > r * r) return false;
        hit = sphere({0, d.y > 0 ? -half : half, 0}, r);
      }
      if (hit < 0 || hit > maxT) return false;
      t = hit;
      Vec3 p = o + d * t;
      // Measured from the nearest point on the line between the cap centres. On the straight part
      // that point has the same height as `p`, so the normal is horizontal.
      n = (p - Vec3{0, Clamp(p.y, -half, half), 0}) / r;
      return true;
    }
  }
  return false;
}

// Collision filtering on top of the broadphase groups: triggers pair with
// anything that moves; solid pairs need a dynamic body.
class Dispatcher : public btCollisionDispatcher {
  // Kinematic bodies carry the static flag as well (they have no mass).
  static bool Moves(const btCollisionObject* o) { return o->isKinematicObject() || !o->isStaticObject(); }

 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    // Both sides are asked, so a pair excluded on either object alone is left out.
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    // One side that can move is enough, so a kinematic body also sets off a static trigger.
    if (trigger) return Moves(a) || Moves(b);
    // Neither side can be pushed, so contacts between them would change nothing.
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    // Static geometry sleeps so that its bounds are not recomputed every
    // step; for pairing it counts as awake, so a body resting on it keeps
    // its contact.
    if (!Moves(a) || !Moves(b)) return true;
    // Both can move here; while both sleep the pair is left alone until one of them wakes.
    return a->isActive() || b->isActive();
  }
};

}  // namespace

// ---------------------------------------------------------------------------

struct PhysicsWorld::Impl {
  // Static and Trigger entries hold one collider each, a Body entry all the solid colliders that
  // move with it, and a Controller entry its single capsule.
  enum class Kind { Static, Trigger, Body, Controller };

  // One shape within an Entry. It remembers what the Bullet shape was built from, so that
  // ShapeChanged can tell when a rebuild is due. Bullet refers to `btShape` by raw pointer; the
  // heap object stays in place when the vector of slots grows.
  struct Slot {
    Component* component = nullptr;  // a Collider or the CharacterController
    Collider* collider = nullptr;    // null for a controller
    GameObject* object = nullptr;
    ColliderShape shape;                             // as built (scaled, centre applied in `local`)
    Vec3 scale;                                      // the object's lossy scale `shape` was built with
    uint64_t stamp = 0;                              // the object's Transform::changeStamp() then
    // Stays identity outside Body entries, because the other kinds carry the shape's centre in the
    // Bullet object's own world transform.
    btTransform local = btTransform::getIdentity();  // in the Bullet object's frame
    std::unique_ptr<btConvexShape> btShape;
  };

  // One Bullet object together with the state it was built from. Entries live behind unique_ptr,
  // so the user pointer and the lookup maps stay valid when `entries` grows. The order of members
  // matters: `co` is destroyed before the compound it uses, and the compound before the shapes in
  // `slots`.
  struct Entry {
    Kind kind = Kind::Static;
    GameObject* object = nullptr;  // whose pose the Bullet object follows
    Rigidbody* body = nullptr;     // Body entries; triggers moving with a body
    CharacterController* controller = nullptr;
    std::vector<Slot> slots;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> co;  // a btRigidBody for bodies and controllers
    bool inWorld = false;
    // The pose last read from or written to the transform, and the
    // transform's change stamp then (unchanged stamp: unchanged pose).
    Vec3 pos;
    Quat rot;
    uint64_t stamp = 0;
    // Body settings as built.
    bool kinematic = false;
    float mass = 0;
    bool gravity = true;
    // Taken before each step, because contacts are read only after the solver has changed the
    // velocities.
    btVector3 preStepVelocity{0, 0, 0};
    // Controller capsule as placed.
    Vec3 ccCenter;
    float ccRadius = -1, ccHeight = -1;

    btRigidBody* rigid() const { return co ? btRigidBody::upcast(co.get()) : nullptr; }
    // False as well for a body without solid colliders, which has no `co`.
    bool dynamic() const { return kind == Kind::Body && !kinematic && co; }
  };

  // One receiver's view of a new contact. It holds handles instead of pointers, since objects may
  // be destroyed between the step that found the contact and the delivery, or by an earlier
  // callback.
  struct PendingEvent {
    bool trigger = false;
    ObjectRef self, selfBody;  // receivers
    ObjectRef other;
    Ref<Component> otherCollider;
    Vec3 relativeVelocity, point;
  };

  using PairKey = std::pair<uint64_t, uint64_t>;

  // Bullet's contact and algorithm pools start small: a level holds a few
  // hundred touching pairs, a pool that runs out falls back to the heap,
  // and the default pools (4,096 of each) cost several MiB of zeroing at
  // every level load.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  explicit Impl(Engine& e)
      : engine(e),
        config(SmallPools()),
        dispatcher(&config),
        world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // The step then refreshes the bounds of active objects only, so a sleeping static object that
    // is moved needs the explicit update in SyncEntry.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    // `entries` is declared after `world` and so is destroyed first; without this the world's own
    // destructor would go through freed objects.
    for (auto& e : entries) RemoveFromWorld(*e);
  }

  Engine& engine;
  // Declaration order matters from here to `world`: the dispatcher keeps a pointer to the
  // configuration and the world uses all four, so each must exist before its user and outlive it.
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  std::vector<std::unique_ptr<Entry>> entries;  // creation order
  std::vector<Collider*> colliders;             // registration order
  std::unordered_map<const Collider*, Entry*> colliderEntry;
  std::unordered_map<const Rigidbody*, Entry*> bodyEntry;
  std::unordered_map<const CharacterController*, Entry*> controllerEntry;

  // Pairs found by the last scan. A pair still in here raises no new event.
  std::set<PairKey> touching;
  std::vector<PendingEvent> pending;
  int64_t syncedFrame = -1;
  // The layers some collider's object is on, as of slotChanges and
  // GameObject::layerChanges() then (LayersInUse).
  uint64_t slotChanges = 0;
  // All ones stand for no known state, so the first LayersInUse call works out the bits.
  uint64_t layersAtSlotChanges = ~uint64_t{0}, layersAtLayerChanges = ~uint64_t{0};
  uint32_t layersInUse = 0;
  float lastStep = 1.0f / 60.0f;

  // ---- helpers ----

  static uint64_t KeyOf(const Component* c) {
    // The index goes in the high half and the generation in the low half: index 3 and generation 2
    // give 0x300000002. As plain numbers, keys may stay in `touching` after their components are
    // gone.
    auto id = Ref<Component>(c).RawId();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
  }

  static Entry* EntryOf(const btCollisionObject* co) {
    return co ? static_cast<Entry*>(co->getUserPointer()) : nullptr;
  }

  // `childIndex` is the compound child Bullet reports. It equals the slot index because BuildBody
  // adds the children in slot order. The other kinds have one slot and no compound, so their index
  // is ignored.
  static Slot* SlotOf(Entry& e, int childIndex) {
    if (e.slots.empty()) return nullptr;
    if (e.kind == Kind::Body && childIndex >= 0 && childIndex < static_cast<int>(e.slots.size()))
      return &e.slots[childIndex];
    return &e.slots[0];
  }

  static btTransform SlotWorld(const Entry& e, const Slot& s) { return e.co->getWorldTransform() * s.local; }

  static void ReadPose(GameObject& obj, Vec3& pos, Quat& rot) {
    const Transform& t = obj.transform();
    pos = t.position();
    rot = t.rotation();
  }

  // Reads the entry's pose and notes the stamp it was read at.
  static void ReadEntryPose(Entry& e) {
    e.stamp = e.object->transform().changeStamp();
    ReadPose(*e.object, e.pos, e.rot);
  }

  // Builds the slot's shape from its collider and object as they are now.
  static void ReadShape(Slot& s) {
    const Transform& t = s.object->transform();
    s.stamp = t.changeStamp();
    s.scale = t.lossyScale();
    s.shape = s.collider->ShapeForScale(s.scale);
  }

  // Whether the slot's collider has another shape than it was built with:
  // its fields, or its object's scale when the object's transform changed.
  static bool ShapeChanged(Slot& s) {
    const Transform& t = s.object->transform();
    const uint64_t stamp = t.changeStamp();
    if (stamp != s.stamp) {
      // The scale is worked out only after the stamp has changed, which keeps the usual case of an
      // unmoved object cheap.
      const Vec3 scale = t.lossyScale();
      if (!(scale == s.scale)) return true;
      s.stamp = stamp;  // moved, not rescaled
    }
    // The collider's fields are plain members that leave the stamp alone, so their effect is
    // computed and compared on each check.
    return s.collider->ShapeForScale(s.scale) != s.shape;
  }

  void AddToWorld(Entry& e, int group, int mask) {
    // Only bodies added through addRigidBody are simulated; plain collision objects just take part
    // in collision tests.
    if (auto* rb = e.rigid())
      world.addRigidBody(rb, group, mask);
    else
      world.addCollisionObject(e.co.get(), group, mask);
    e.inWorld = true;
  }

  void RemoveFromWorld(Entry& e) {
    if (!e.inWorld) return;
    if (auto* rb = e.rigid())
      world.removeRigidBody(rb);
    else
      world.removeCollisionObject(e.co.get());
    e.inWorld = false;
  }

  Entry* NewEntry(Kind kind) {
    // This only has to change before the next LayersInUse call, so it may rise before the caller
    // has filled in the slots.
    ++slotChanges;
    entries.push_back(std::make_unique<Entry>());
    entries.back()->kind = kind;
    return entries.back().get();
  }

  // Frees `e`, so callers take it out of the lookup maps first.
  void DeleteEntry(Entry* e) {
    ++slotChanges;
    RemoveFromWorld(*e);
    std::erase_if(entries, [e](const std::unique_ptr<Entry>& p) { return p.get() == e; });
  }

  // ---- standalone colliders (static geometry and triggers) ----

  void BuildStandalone(Entry& e) {
    // Leaving the world drops the old broadphase pairs, and coming back at the end starts with new
    // ones.
    RemoveFromWorld(e);
    Slot& s = e.slots[0];
    ReadShape(s);
    // This frees the previous shape, which `co` still points to until setCollisionShape; the
    // object is out of the world, so nothing reads it in between.
    s.btShape = MakeShape(s.shape);
    if (!e.co) e.co = std::make_unique<btCollisionObject>();
    e.co->setCollisionShape(s.btShape.get());
    e.co->setUserPointer(&e);
    // Only triggers have a body here, since a solid collider with a registered body goes into the
    // Body entry.
    const bool moving = e.body != nullptr;
    // A new btCollisionObject starts out flagged as static, so the bits are cleared before the
    // right ones are set.
    int flags = e.co->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.kind == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.co->setCollisionFlags(flags);
    // Static geometry sleeps: the broadphase keeps its bounds until the
    // sync below moves it (see Dispatcher::needsCollision).
    e.co->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    ReadEntryPose(e);
    // The centre is already scaled and only needs the pose: an object at (5, 0, 0) without
    // rotation and a centre of (0, 1, 0) put the shape at (5, 1, 0).
    e.co->setWorldTransform(Pose(e.pos, e.rot) *
                            btTransform(btQuaternion::getIdentity(), ToBt(s.shape.center)));
    // Static entries accept only the moving group and moving ones accept all three. The broadphase
    // asks both sides, so a static trigger never pairs with static geometry.
    int group = moving ? kGroupMoving : (e.kind == Kind::Trigger ? kGroupStaticTrigger : kGroupStatic);
    int mask = moving ? kMaskAll : kGroupMoving;
    AddToWorld(e, group, mask);
  }

  // ---- rigid bodies ----

  void BuildBody(Entry& e) {
    // Makes the Bullet body anew from the Rigidbody's fields and all slots. Velocities carry over
    // only when the entry still holds a dynamic body and the new one is dynamic too.
    btVector3 keepLinear(0, 0, 0), keepAngular(0, 0, 0);
    const bool wasDynamic = e.dynamic();
    if (auto* old = e.rigid(); old && wasDynamic) {
      keepLinear = old->getLinearVelocity();
      keepAngular = old->getAngularVelocity();
    }
    RemoveFromWorld(e);
    // The body points to the compound and the compound to the slots' shapes, so they are released
    // in that order, before new shapes replace the old.
    e.co.reset();
    e.compound.reset();
    Rigidbody& rb = *e.body;
    // Noted even if there is nothing to build; otherwise each sync would see a difference and ask
    // for another rebuild.
    e.kinematic = rb.isKinematic;
    e.mass = rb.mass;
    e.gravity = rb.useGravity;
    ReadEntryPose(e);
    if (e.slots.empty()) return;  // a body without solid colliders does not simulate

    const btTransform bodyPose = Pose(e.pos, e.rot);
    const btTransform toBody = bodyPose.inverse();
    e.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.slots.size()));
    float smallest = 1e9f;
    for (Slot& s : e.slots) {
      ReadShape(s);
      s.btShape = MakeShape(s.shape);
      Vec3 p;
      Quat q;
      ReadPose(*s.object, p, q);
      // The child's pose relative to the body. With the body at (1, 0, 0), the collider's object
      // at (1, 2, 0), a centre of (0, 0.5, 0) and no rotations, this is (0, 2.5, 0).
      s.local = toBody * Pose(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(s.shape.center));
      e.compound->addChildShape(s.local, s.btShape.get());
      btVector3 mn, mx;
      // Bounds at the identity pose give the shape's own size, however it is turned within the
      // body.
      s.btShape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 ext = mx - mn;
      smallest = std::min({smallest, ext.x(), ext.y(), ext.z()});
    }
    // Bullet reads mass 0 as immovable. Kinematic bodies get exactly that, and dynamic ones at
    // least 1e-3, even when the field is zero or negative.
    const float mass = e.kinematic ? 0.0f : std::max(rb.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) e.compound->calculateLocalInertia(mass, inertia);
    // No motion state is passed, so the start pose is set by hand and Step reads the result from
    // the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.compound.get(), inertia);
    info.m_startWorldTransform = bodyPose;
    info.m_friction = 0.6f;
    info.m_rollingFriction = 0.01f;
    info.m_angularDamping = 0.05f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&e);
    // Bullet derives a kinematic body's velocity from the way between this pose and the current
    // one; equal poses mean it starts at rest.
    body->setInterpolationWorldTransform(bodyPose);
    if (e.kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Its moves come from the transform and not from forces, so it must stay awake for the step
      // to update its bounds and velocity.
      body->setActivationState(DISABLE_DEACTIVATION);
    } else {
      // Small fast items must not tunnel through thin walls.
      body->setCcdMotionThreshold(std::max(0.01f, smallest * 0.5f));
      // For a cube of 0.1 m, moving more than 0.05 m in a step turns on the continuous test, which
      // uses a sphere of radius 0.04 m.
      body->setCcdSweptSphereRadius(std::max(0.005f, smallest * 0.4f));
      // Without this flag addRigidBody would give the body the world's gravity.
      if (!e.gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    e.co = std::move(body);
    AddToWorld(e, kGroupMoving, kMaskAll);
    btRigidBody* rbody = e.rigid();
    if (!e.kinematic) {
      if (!e.gravity) rbody->setGravity(btVector3(0, 0, 0));
      if (wasDynamic) {
        rbody->setLinearVelocity(keepLinear);
        rbody->setAngularVelocity(keepAngular);
      }
      rbody->activate(true);
    }
  }

  // Colliders of `rb`'s object and its descendants, registered here.
  void CollectColliders(GameObject& obj, std::vector<Collider*>& out) {
    // Goes into nested rigid bodies as well; AddBody keeps only the colliders attached to its own
    // body.
    for (auto* c : obj.GetComponents<Collider>())
      if (colliderEntry.count(c)) out.push_back(c);
    for (Transform* child : obj.transform().children()) CollectColliders(child->gameObject(), out);
  }

  Entry* BodyEntryFor(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    // A Rigidbody that is not registered here counts like none at all, so its colliders become
    // static geometry.
    if (!rb) return nullptr;
    auto it = bodyEntry.find(rb);
    return it == bodyEntry.end() ? nullptr : it->second;
  }

  // The registered body `c` moves with, if any.
  Rigidbody* BodyOf(const Collider& c) {
    Entry* e = BodyEntryFor(c);
    return e ? e->body : nullptr;
  }

  // A solid collider joins its body's entry, which is then rebuilt as a whole. A trigger gets its
  // own entry even on a body, because Bullet's no-response flag holds for a whole object and not
  // for one child shape.
  void Place(Collider& c) {
    Slot s;
    s.component = &c;
    s.collider = &c;
    s.object = &c.gameObject();
    Entry* body = BodyEntryFor(c);
    if (body && !c.isTrigger) {
      // This path makes no entry, so the cached layers have to be marked stale here.
      ++slotChanges;
      body->slots.push_back(std::move(s));
      colliderEntry[&c] = body;
      BuildBody(*body);
      return;
    }
    Entry* e = NewEntry(c.isTrigger ? Kind::Trigger : Kind::Static);
    e->object = &c.gameObject();
    // Lets a trigger's events reach the body's object as well, and lets SyncEntry notice when the
    // body changes.
    e->body = body ? body->body : nullptr;
    e->slots.push_back(std::move(s));
    colliderEntry[&c] = e;
    BuildStandalone(*e);
  }

  void Unplace(Collider& c) {
    auto it = colliderEntry.find(&c);
    if (it == colliderEntry.end()) return;
    Entry* e = it->second;
    colliderEntry.erase(it);
    if (e->kind == Kind::Body) {
      // Detach the Bullet body before its child shape goes away.
      RemoveFromWorld(*e);
      e->co.reset();
      e->compound.reset();
      std::erase_if(e->slots, [&c](const Slot& s) { return s.collider == &c; });
      ++slotChanges;
      // Builds from the slots that remain; with none left the entry stays, without a Bullet body.
      BuildBody(*e);
    } else {
      DeleteEntry(e);
    }
  }

  // Moves the collider into the entry that its isTrigger flag and attached body call for now.
  void Replace(Collider& c) {
    Unplace(c);
    Place(c);
  }

  // ---- controllers ----

  void PlaceController(Entry& e, Vec3 center, float radius, float height, bool teleport) {
    // A new size takes the object out of the world and back in with a new shape, while a plain
    // move only updates its pose and bounds.
    const bool reshape = !e.co || radius != e.ccRadius || height != e.ccHeight;
    if (reshape) {
      RemoveFromWorld(e);
      Slot& s = e.slots[0];
      s.shape.kind = ColliderShape::Kind::Capsule;
      s.shape.radius = radius;
      s.shape.height = height;
      s.btShape = MakeShape(s.shape);
      if (!e.co) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.btShape.get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserPointer(&e);
        e.co = std::move(body);
        // There is no earlier pose that this could be a movement from.
        teleport = true;
      } else {
        e.co->setCollisionShape(s.btShape.get());
      }
      e.ccRadius = radius;
      e.ccHeight = height;
    }
    btTransform t(btQuaternion::getIdentity(), ToBt(center));
    e.co->setWorldTransform(t);
    // Without this reset Bullet takes the way from the old pose as motion: 0.1 m in a step of 0.02
    // s becomes 5 m/s. That is wanted for walking but not for a jump to another place.
    if (teleport) e.co->setInterpolationWorldTransform(t);
    e.ccCenter = center;
    if (!e.inWorld)
      AddToWorld(e, kGroupMoving, kMaskAll);
    else
      world.updateSingleAabb(e.co.get());
  }

  // ---- sync ----

  void SyncAll() {
    // Queries later in this frame see the number and skip their own sync.
    syncedFrame = engine.time().frameCount;
    std::vector<Collider*> replace;
    // Index loop: rebuilding may not add or remove entries, replacing does
    // (and is done after the loop).
    for (size_t i = 0; i < entries.size(); ++i) SyncEntry(*entries[i], replace);
    for (Collider* c : replace) Replace(*c);
  }

  // Checks go from the largest change to the smallest: wrong entry, then shape or settings, then
  // pose. The first that applies ends the work, as a rebuild reads the current pose too.
  void SyncEntry(Entry& e, std::vector<Collider*>& replace) {
    switch (e.kind) {
      case Kind::Static:
      case Kind::Trigger: {
        Slot& s = e.slots[0];
        // Either isTrigger was switched or the collider now moves with another body. Static
        // entries have a null body, so gaining one counts as well.
        if (s.collider->isTrigger != (e.kind == Kind::Trigger) || BodyOf(*s.collider) != e.body) {
          replace.push_back(s.collider);
          return;
        }
        if (ShapeChanged(s)) {
          BuildStandalone(e);  // fresh pairs for the new shape
          return;
        }
        const uint64_t stamp = e.object->transform().changeStamp();
        if (stamp == e.stamp) return;
        e.stamp = stamp;
        Vec3 p;
        Quat q;
        ReadPose(*e.object, p, q);
        // A new stamp does not prove a new pose, and an equal pose needs no update of the bounds.
        if (p == e.pos && q == e.rot) return;
        e.pos = p;
        e.rot = q;
        e.co->setWorldTransform(Pose(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(s.shape.center)));
        // The object may be asleep, in which case the step leaves its bounds alone and the
        // broadphase would go on finding it at the old place.
        if (e.inWorld) world.updateSingleAabb(e.co.get());
        return;
      }
      case Kind::Body: {
        Rigidbody& rb = *e.body;
        bool moved = false;
        for (Slot& s : e.slots)
          if (s.collider->isTrigger || BodyOf(*s.collider) != e.body) {
            replace.push_back(s.collider);
            moved = true;
          }
        // Replacing the queued colliders rebuilds this body anyway.
        if (moved) return;
        bool rebuild = rb.isKinematic != e.kinematic || rb.mass != e.mass || rb.useGravity != e.gravity;
        for (Slot& s : e.slots)
          if (!rebuild && ShapeChanged(s)) rebuild = true;
        if (rebuild) {
          BuildBody(e);
          return;
        }
        // Without solid colliders there is no Bullet body to move.
        if (!e.co) return;
        const uint64_t stamp = e.object->transform().changeStamp();
        // Step notes the stamp after writing a simulated pose, so the body's own motion is not
        // taken for a move by game code.
        if (stamp == e.stamp) return;
        e.stamp = stamp;
        Vec3 p;
        Quat q;
        ReadPose(*e.object, p, q);
        if (p == e.pos && q == e.rot) return;
        e.pos = p;
        e.rot = q;
        btTransform t = Pose(p, q);
        btRigidBody* body = e.rigid();
        body->setWorldTransform(t);
        // A kinematic body keeps its old interpolation pose instead, so the step turns the move
        // into a velocity with which it pushes others.
        if (!e.kinematic) {
          // Moved by game code: a teleport that keeps the velocity.
          body->setInterpolationWorldTransform(t);
          body->activate(true);
        }
        world.updateSingleAabb(body);
        return;
      }
      case Kind::Controller: {
        CharacterController& cc = *e.controller;
        Vec3 c = cc.worldCenter();
        float h = cc.capsuleHeight();
        // Moves made through PhysicsWorld::PlaceController update ccCenter, so a difference here
        // came from elsewhere and counts as a teleport.
        if (c != e.ccCenter || cc.radius != e.ccRadius || h != e.ccHeight)
          PlaceController(e, c, cc.radius, h, /*teleport=*/true);
        return;
      }
    }
  }

  // ---- stepping and contacts ----

  Vec3 VelocityOf(const Entry& e) const {
    if (e.kind == Kind::Body) {
      if (!e.co) return {};
      // By the time contacts are scanned the solver has already taken away the speed of the
      // impact.
      if (!e.kinematic) return FromBt(e.preStepVelocity);
      // Bullet worked this out from the body's movement during the step.
      return FromBt(e.rigid()->getLinearVelocity());
    }
    if (e.kind == Kind::Controller && e.co) return FromBt(e.rigid()->getLinearVelocity());
    // Triggers report zero even when they move with a body; TriggerContact carries no velocity.
    return {};
  }

  void Step(float dt) {
    lastStep = dt;
    const btVector3 g = world.getGravity();
    for (auto& e : entries) {
      if (!e->dynamic()) continue;
      btRigidBody* body = e->rigid();
      btVector3 v = body->getLinearVelocity();
      // The velocity the solver meets at a contact includes this step's gravity.
      if (body->isActive() && e->gravity) v += g * dt;
      // With gravity -9.81 and dt = 0.02, a falling speed of -3 is noted as -3 - 0.1962 = -3.1962.
      // A sleeping body counts as still.
      e->preStepVelocity = body->isActive() ? v : btVector3(0, 0, 0);
    }
    // Zero substeps make Bullet advance by exactly dt in one go, without dividing the time itself
    // or interpolating poses.
    world.stepSimulation(dt, 0, dt);
    for (auto& e : entries) {
      // A sleeping body has not moved, and writing its transform would only raise the change
      // stamp.
      if (!e->dynamic() || !e->rigid()->isActive()) continue;
      const btTransform& t = e->co->getWorldTransform();
      Transform& tr = e->object->transform();
      tr.SetPosition(FromBt(t.getOrigin()));
      tr.SetRotation(FromBt(t.getRotation()));
      // Reads back what the transform now holds instead of keeping Bullet's values, so rounding in
      // the transform does not look like a move at the next sync.
      ReadEntryPose(*e);
    }
    ScanContacts();
  }

  void ScanContacts() {
    // Collects the pairs touching now and records those that were not in the last scan. A pair
    // that separates drops out of the set, so touching again later raises a new event.
    std::set<PairKey> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      Entry* ea = EntryOf(m->getBody0());
      Entry* eb = EntryOf(m->getBody1());
      if (!ea || !eb) continue;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        // Bullet also keeps points for shapes that are merely close; they count only from 5 mm
        // down.
        if (pt.getDistance() > kTouchDistance) continue;
        Slot* sa = SlotOf(*ea, pt.m_index0);
        Slot* sb = SlotOf(*eb, pt.m_index1);
        if (!sa || !sb) continue;
        uint64_t ka = KeyOf(sa->component), kb = KeyOf(sb->component);
        // Ordered by key, so that the pair is the same whichever object Bullet lists first.
        PairKey key = ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
        // Several contact points between the same two colliders give one event, with the first
        // point found.
        if (!now.insert(key).second) continue;
        if (!touching.count(key)) Record(*ea, *sa, *eb, *sb, FromBt(pt.getPositionWorldOnB()));
      }
    }
    touching = std::move(now);
  }

  static GameObject* OwnerObject(const Entry& e, const Slot& s) {
    if (e.body) return &e.body->gameObject();
    return s.object;
  }

  void Record(const Entry& ea, const Slot& sa, const Entry& eb, const Slot& sb, Vec3 point) {
    // Queues an event for each side. The velocity is the other side's minus the receiver's: a ball
    // falling at (0, -3, 0) onto the floor gets (0, 3, 0), and the floor gets (0, -3, 0).
    const bool trigger = ea.kind == Kind::Trigger || eb.kind == Kind::Trigger;
    const Vec3 va = VelocityOf(ea), vb = VelocityOf(eb);
    auto side = [&](const Entry& se, const Slot& ss, const Entry& oe, const Slot& os, Vec3 rel) {
      PendingEvent ev;
      ev.trigger = trigger;
      ev.self = ObjectRef(ss.object);
      if (se.body) ev.selfBody = ObjectRef(&se.body->gameObject());
      // A trigger event names the object that carries the collider, a collision event the rigid
      // body's object if there is one.
      ev.other = ObjectRef(trigger ? os.object : OwnerObject(oe, os));
      ev.otherCollider = Ref<Component>(os.component);
      ev.relativeVelocity = rel;
      ev.point = point;
      pending.push_back(ev);
    };
    side(ea, sa, eb, sb, vb - va);
    side(eb, sb, ea, sa, va - vb);
  }

  // Calls every enabled component of `target`. The object is looked up
  // again after each call: a callback may destroy or deactivate it.
  static void Deliver(ObjectRef target, const PendingEvent& ev) {
    const Collision collision{ev.other, ev.otherCollider, ev.relativeVelocity, ev.point};
    const TriggerContact contact{ev.other, ev.otherCollider};
    const char* what = ev.trigger ? "OnTriggerEnter" : "OnCollisionEnter";
    for (size_t i = 0;; ++i) {
      GameObject* obj = target.Get();
      // The size is read again in each round, because a callback may add or remove components.
      if (!obj || obj->destroyPending() || !obj->activeInHierarchy() || i >= obj->components().size()) return;
      Component* c = obj->components()[i].get();
      if (!c->isActiveAndEnabled()) continue;
      // Text and engine are fetched before the call, since the callback may remove the component
      // and the handlers below still need both.
      const std::string where = c->typeName() + " on \"" + obj->name() + "\"";
      Engine& engine = obj->engine();
      try {
        if (ev.trigger)
          c->OnTriggerEnter(contact);
        else
          c->OnCollisionEnter(collision);
      } catch (const std::exception& e) {
        Log(engine, std::string(what) + " of " + where + " threw: " + e.what());
      } catch (...) {
        Log(engine, std::string(what) + " of " + where + " threw an unknown exception");
      }
    }
  }

  void DeliverPending() {
    // Taken out first, so events recorded while callbacks run wait for the next delivery instead
    // of changing the vector being walked.
    auto events = std::move(pending);
    pending.clear();
    for (const PendingEvent& ev : events) {
      Deliver(ev.self, ev);
      // When the collider sits on another object than its body, the body's object is told too;
      // when they are the same, it is told once.
      if (ev.selfBody && !(ev.selfBody == ev.self)) Deliver(ev.selfBody, ev);
    }
  }

  // ---- queries ----

  // Every layer some collider's (or controller's) object is on: a query
  // whose mask holds none of them cannot hit anything.
  uint32_t LayersInUse() {
    const uint64_t layerChanges = GameObject::layerChanges();
    // Either counter can make the answer stale: one rises when slots come or go, the other when an
    // object changes its layer.
    if (layersAtSlotChanges == slotChanges && layersAtLayerChanges == layerChanges) return layersInUse;
    uint32_t bits = 0;
    for (const auto& e : entries)
      for (const Slot& s : e->slots)
        if (s.object) bits |= LayerMask::Of(s.object->layer()).bits;
    layersInUse = bits;
    layersAtSlotChanges = slotChanges;
    layersAtLayerChanges = layerChanges;
    return bits;
  }

  bool Ignored(const Entry& e, bool hitTriggers) const { return e.kind == Kind::Trigger && !hitTriggers; }

  // Rays: the broadphase gathers the colliders whose bounds the ray
  // crosses; each collider's exact shape is then intersected here.
  struct RayCallback : btBroadphaseRayCallback {
    const Impl* impl = nullptr;
    LayerMask mask;
    bool hitTriggers = true;
    const CharacterController* controller = nullptr;  // probe for a controller: solid, not its own
    Vec3 origin, direction;                           // direction of unit length
    float best = 0;  // distance of the nearest hit so far (starts at the ray's length)
    Entry* entry = nullptr;
    Slot* slot = nullptr;
    Vec3 normal;

    RayCallback(Vec3 from, Vec3 dir, float length) : origin(from), direction(dir), best(length) {
      for (int i = 0; i < 3; ++i) {
        const float d = (&dir.x)[i];
        // A zero component has no inverse, so the walk through Bullet's tree gets a very large
        // number for that axis.
        m_rayDirectionInverse[i] = d == 0 ? BT_LARGE_FLOAT : 1 / d;
        m_signs[i] = m_rayDirectionInverse[i] < 0;
      }
      // Limits the tree walk to the ray's length, while `best` shortens the exact tests as hits
      // are found.
      m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
      // Objects arrive in no order of distance, so every candidate is tested against the nearest
      // hit so far.
      Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (!e || !e->co) return true;
      if (controller ? e->kind == Kind::Trigger || impl->OwnedBy(*e, *controller)
                     : impl->Ignored(*e, hitTriggers))
        return true;
      for (Slot& s : e->slots) {
        // Checked for each slot, because the colliders of one body may sit on objects with
        // different layers.
        if (!controller && !mask.Contains(s.object->layer())) continue;
        const btTransform w = SlotWorld(*e, s);
        // RayShape and DistanceToShape expect the shape centred at the origin. The pose holds no
        // scale, so distances stay in metres and can be compared between shapes.
        const Vec3 o = FromBt(w.invXform(ToBt(origin)));
        // Besides skipping colliders the ray starts in, this gives RayShape the outside origin it
        // requires.
        if (DistanceToShape(s.shape, o) <= kInsideTolerance) continue;
        // The transpose of a rotation is its inverse, and a direction takes no translation.
        const Vec3 d = FromBt(w.getBasis().transpose() * ToBt(direction));
        float t = 0;
        Vec3 n;
        if (!RayShape(s.shape, o, d, best, t, n) || t >= best) continue;
        best = t;
        entry = e;
        slot = &s;
        normal = FromBt(w.getBasis() * ToBt(n));
      }
      return true;
    }
  };

  // Sphere casts and controller sweeps.
  struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const Impl* impl = nullptr;
    LayerMask mask;
    bool hitTriggers = true;
    // Sphere casts: colliders overlapping the sphere at its start are skipped.
    Vec3 origin;
    float overlapRadius = -1;
    // Controller sweeps: skip its own hierarchy, and hits it moves away from.
    const CharacterController* controller = nullptr;
    btVector3 direction{0, 0, 0};

    Entry* entry = nullptr;
    Slot* slot = nullptr;
    btVector3 normal, point;

    // Sorts out whole objects before the costly sweep. Layers wait for addSingleResult, where the
    // child shape that was hit is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      Entry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      if (!e) return false;
      if (controller) return e->kind != Kind::Trigger && !impl->OwnedBy(*e, *controller);
      return !impl->Ignored(*e, hitTriggers);
    }
    // Returning the unchanged fraction drops a hit. Accepting one lowers it, so farther hits no
    // longer count.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      Entry* e = EntryOf(r.m_hitCollisionObject);
      if (!e || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      // For a compound Bullet passes the child's index as the triangle index; a plain shape comes
      // without this info.
      Slot* s = SlotOf(*e, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
      if (!s) return m_closestHitFraction;
      btVector3 n = normalInWorldSpace
                        ? r.m_hitNormalLocal
                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (controller) {
        // On an approach the normal points against the motion. A surface the controller slides
        // along or moves away from must not stop it.
        if (n.dot(direction) >= 0) return m_closestHitFraction;
      } else {
        if (!mask.Contains(s->object->layer())) return m_closestHitFraction;
        const btTransform w = SlotWorld(*e, *s);
        // With a radius of 0.5, a collider 0.3 m from the start overlaps the sphere and is
        // skipped, while one 0.6 m away counts.
        if (DistanceToShape(s->shape, FromBt(w.invXform(ToBt(origin)))) < overlapRadius - kInsideTolerance)
          return m_closestHitFraction;
      }
      m_closestHitFraction = r.m_hitFraction;
      entry = e;
      slot = s;
      normal = n;
      point = r.m_hitPointLocal;
      return r.m_hitFraction;
    }
  };

  bool OwnedBy(const Entry& e, const CharacterController& cc) const {
    if (e.controller == &cc) return true;
    const Transform& root = cc.transform();
    if (e.object && e.object->transform().IsChildOf(root)) return true;
    // A body above the controller may hold colliders that lie below it, and one such slot makes
    // the whole entry count as the controller's own.
    for (const Slot& s : e.slots)
      if (s.object && s.object->transform().IsChildOf(root)) return true;
    return false;
  }

  static void FillHit(const Entry& e, const Slot& s, RaycastHit& hit) {
    hit.collider = s.component;
    hit.rigidbody = e.body;
    hit.gameObject = e.body ? &e.body->gameObject() : s.object;
  }
};

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not call back into it.
  for (Collider* c : impl_->colliders) c->world_ = nullptr;
  // The cast is valid because the keys were registered through non-const references; the maps are
  // const only for lookups.
  for (auto& [rb, e] : impl_->bodyEntry) const_cast<Rigidbody*>(rb)->world_ = nullptr;
  for (auto& [cc, e] : impl_->controllerEntry) const_cast<CharacterController*>(cc)->world_ = nullptr;
}

void PhysicsWorld::FixedStep(Engine&, float dt) {
  impl_->SyncAll();
  impl_->Step(dt);
}

// Delivery waits until the steps are done, so callbacks can create, move or destroy objects
// without disturbing a running simulation.
void PhysicsWorld::AfterFixedSteps(Engine&) { impl_->DeliverPending(); }

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vec3 g) {
  impl_->world.setGravity(ToBt(g));
  // Bullet's world hands new gravity only to bodies that are awake, so sleeping ones are set and
  // woken here. Bodies with gravity switched off keep none.
  for (auto& e : impl_->entries)
    if (e->dynamic() && e->gravity) {
      e->rigid()->setGravity(ToBt(g));
      e->rigid()->activate(true);
    }
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

void PhysicsWorld::SyncIfStale() {
  if (impl_->syncedFrame != impl_->engine.time().frameCount) impl_->SyncAll();
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodyEntry.size()); }

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                           bool sync) {
  Vec3 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is refused as well.
  if (dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
  if (sync) SyncIfStale();
  // No collider on the mask's layers (a door probe where there are no doors).
  if ((impl_->LayersInUse() & mask.bits) == 0) return false;
  // The caller may pass infinity; the cap keeps the end point of the ray finite.
  const float len = std::min(maxDistance, kMaxQueryDistance);
  Impl::RayCallback cb(origin, dir, len);
  cb.impl = impl_.get();
  cb.mask = mask;
  cb.hitTriggers = queriesHitTriggers_;
  impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + dir * len), cb);
  if (!cb.entry) return false;
  // Written only from here on, so a miss leaves the caller's value untouched.
  hit = RaycastHit{};
  hit.distance = cb.best;
  hit.point = origin + dir * cb.best;
  hit.normal = cb.normal.Normalized();
  Impl::FillHit(*cb.entry, *cb.slot, hit);
  return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                              LayerMask mask) {
  Vec3 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
  SyncIfStale();
  const float len = std::min(maxDistance, kMaxQueryDistance);
  btSphereShape sphere(radius);
  Impl::SweepCallback cb;
  cb.impl = impl_.get();
  cb.mask = mask;
  cb.hitTriggers = queriesHitTriggers_;
  cb.origin = origin;
  cb.overlapRadius = radius;
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
  impl_->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.entry) return false;
  hit = RaycastHit{};
  // The fraction is a share of the swept path: 0.25 of a 20 m sweep means the centre travelled 5
  // m.
  hit.distance = cb.m_closestHitFraction * len;
  hit.point = FromBt(cb.point);
  hit.normal = FromBt(cb.normal).Normalized();
  Impl::FillHit(*cb.entry, *cb.slot, hit);
  return true;
}

void PhysicsWorld::AddCollider(Collider& c) {
  // A collider that already has a world is left alone, so repeated calls add no second entry.
  if (c.world_) return;
  c.world_ = this;
  impl_->colliders.push_back(&c);
  impl_->Place(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  impl_->Unplace(c);
  std::erase(impl_->colliders, &c);
  c.world_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  Impl::Entry* e = impl_->NewEntry(Impl::Kind::Body);
  e->object = &b.gameObject();
  e->body = &b;
  // Must be in the map before the colliders are replaced below, since Place looks the body up
  // there.
  impl_->bodyEntry[&b] = e;
  // There are no slots yet, so this only notes the settings and the pose.
  impl_->BuildBody(*e);
  // Colliders registered earlier may stand as static geometry or belong to a body higher up;
  // replacing them moves them over to this one.
  std::vector<Collider*> mine;
  impl_->CollectColliders(b.gameObject(), mine);
  for (Collider* c : mine)
    if (c->attachedRigidbody() == &b) impl_->Replace(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (b.world_ != this) return;
  std::vector<Collider*> mine;
  auto it = impl_->bodyEntry.find(&b);
  if (it != impl_->bodyEntry.end()) {
    Impl::Entry* e = it->second;
    for (auto& s : e->slots) mine.push_back(s.collider);
    // Gathered first, because deleting an entry changes the vector the loop walks.
    std::vector<Impl::Entry*> triggers;
    for (auto& other : impl_->entries)
      if (other->kind == Impl::Kind::Trigger && other->body == &b) {
        triggers.push_back(other.get());
        mine.push_back(other->slots[0].collider);
      }
    for (Collider* c : mine) impl_->colliderEntry.erase(c);
    for (Impl::Entry* t : triggers) impl_->DeleteEntry(t);
    // From here on BodyEntryFor finds nothing for `b`, so the colliders placed below become static
    // even while attachedRigidbody still returns it.
    impl_->bodyEntry.erase(it);
    impl_->DeleteEntry(e);
  }
  b.world_ = nullptr;
  // Its colliders stay behind as static geometry.
  for (Collider* c : mine) impl_->Place(*c);
}

void PhysicsWorld::RefreshBody(Rigidbody& b) {
  auto it = impl_->bodyEntry.find(&b);
  if (it == impl_->bodyEntry.end()) return;
  Impl::Entry& e = *it->second;
  // Applies changed settings at once instead of at the next sync.
  if (b.isKinematic != e.kinematic || b.mass != e.mass || b.useGravity != e.gravity) impl_->BuildBody(e);
}

Vec3 PhysicsWorld::BodyVelocity(const Rigidbody& b) const {
  auto it = impl_->bodyEntry.find(&b);
  // Kinematic bodies and bodies without solid colliders report zero.
  if (it == impl_->bodyEntry.end() || !it->second->dynamic()) return {};
  return FromBt(it->second->rigid()->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& b, Vec3 v) {
  auto it = impl_->bodyEntry.find(&b);
  if (it == impl_->bodyEntry.end()) return;
  // A body just switched from kinematic to dynamic needs its new Bullet body first, or the
  // velocity would be dropped below.
  RefreshBody(b);
  Impl::Entry& e = *it->second;
  if (!e.dynamic()) return;
  e.rigid()->setLinearVelocity(ToBt(v));
  e.rigid()->activate(true);
}

void PhysicsWorld::AddController(CharacterController& c) {
  if (c.world_) return;
  c.world_ = this;
  Impl::Entry* e = impl_->NewEntry(Impl::Kind::Controller);
  e->object = &c.gameObject();
  e->controller = &c;
  Impl::Slot s;
  s.component = &c;
  s.object = &c.gameObject();
  // PlaceController writes the capsule into slots[0], so the slot has to exist before the call.
  e->slots.push_back(std::move(s));
  impl_->controllerEntry[&c] = e;
  impl_->PlaceController(*e, c.worldCenter(), c.radius, c.capsuleHeight(), true);
}

void PhysicsWorld::RemoveController(CharacterController& c) {
  if (c.world_ != this) return;
  auto it = impl_->controllerEntry.find(&c);
  if (it != impl_->controllerEntry.end()) {
    Impl::Entry* e = it->second;
    impl_->controllerEntry.erase(it);
    impl_->DeleteEntry(e);
  }
  c.world_ = nullptr;
}

void PhysicsWorld::PlaceController(CharacterController& c, Vec3 center, float radius, float height) {
  auto it = impl_->controllerEntry.find(&c);
  // Not a teleport: Bullet sees the move as motion and the capsule gets a velocity from it.
  if (it != impl_->controllerEntry.end()) impl_->PlaceController(*it->second, center, radius, height, false);
}

bool PhysicsWorld::SweepController(const CharacterController& c, Vec3 center, Vec3 direction, float distance,
                                   SweepHit& hit) {
  auto it = impl_->controllerEntry.find(&c);
  if (it == impl_->controllerEntry.end() || !(distance > 0)) return false;
  Impl::Entry& e = *it->second;
  // Sweeps the capsule with the size it was last placed with, starting at `center`, which need not
  // be where it stands now.
  auto* shape = static_cast<btConvexShape*>(e.co->getCollisionShape());
  Impl::SweepCallback cb;
  cb.impl = impl_.get();
  cb.controller = &c;
  // Used as given: `hit.distance` is in metres only if the caller passes a unit vector.
  cb.direction = ToBt(direction);
  btTransform from(btQuaternion::getIdentity(), ToBt(center));
  btTransform to(btQuaternion::getIdentity(), ToBt(center + direction * distance));
  impl_->world.convexSweepTest(shape, from, to, cb);
  if (!cb.entry) return false;
  hit.distance = cb.m_closestHitFraction * distance;
  hit.normal = FromBt(cb.normal).Normalized();
  hit.point = FromBt(cb.point);
  return true;
}

bool PhysicsWorld::ControllerGroundNormal(const CharacterController& c, Vec3 from, float distance,
                                          Vec3& normal) {
  // The ray reports the surface straight below `from`, where a sweep of the capsule would report
  // whatever it touches first. No sync happens here, so poses are those of the last one.
  Impl::RayCallback cb(from, Vec3::Down(), distance);
  cb.impl = impl_.get();
  cb.controller = &c;
  impl_->broadphase.rayTest(ToBt(from), ToBt(from + Vec3::Down() * distance), cb);
  if (!cb.entry) return false;
  normal = cb.normal.Normalized();
  return true;
}

Vec3 PhysicsWorld::ResolveControllerOverlap(CharacterController& c) {
  auto it = impl_->controllerEntry.find(&c);
  if (it == impl_->controllerEntry.end()) return {};
  Impl::Entry& e = *it->second;
  using Entry = Impl::Entry;
  using Kind = Impl::Kind;

  struct Callback : btCollisionWorld::ContactResultCallback {
    const Impl* impl = nullptr;
    const CharacterController* controller = nullptr;
    const btCollisionObject* self = nullptr;
    btScalar deepest = -kInsideTolerance;
    btVector3 push{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      Entry* other = Impl::EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return other && other->kind != Kind::Trigger && !impl->OwnedBy(*other, *controller);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      btScalar d = cp.getDistance();
      // Overlap distances are negative, so a smaller value is deeper. Only the deepest contact of
      // a pass is kept.
      if (d >= deepest) return 0;
      deepest = d;
      // The normal points from the other object (B) towards A.
      push = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      return 0;
    }
  };
  Vec3 total{};
  // Pushing out of one object can push into another, so each pass resolves the deepest overlap
  // that is left. In a tight gap some may remain after the fourth.
  for (int iter = 0; iter < 4; ++iter) {
    Callback cb;
    cb.impl = impl_.get();
    cb.controller = &c;
    cb.self = e.co.get();
    impl_->world.contactTest(e.co.get(), cb);
    if (cb.deepest >= -kInsideTolerance) break;
    // An overlap of 0.02 gives a step of 0.0201, just past contact, so the next pass can turn to
    // another object.
    Vec3 step = FromBt(cb.push).Normalized() * (-cb.deepest + kInsideTolerance);
    total += step;
    impl_->PlaceController(e, e.ccCenter + step, e.ccRadius, e.ccHeight, false);
  }
  // The capsule has already moved by this much but the transform has not, so the caller has to
  // apply it there.
  return total;
}

// ---- debug geometry ----

namespace {

void AddShapeLines(const ColliderShape& s, const btTransform& t, Color color, std::vector<DebugLine>& out) {
  auto w = [&](Vec3 local) { return FromBt(t * ToBt(local)); };
  // `u` and `v` are unit vectors spanning the plane. Angles run from `u` towards `v`, so 0 to pi
  // draws the half on the side of `v`.
  auto circle = [&](Vec3 c, Vec3 u, Vec3 v, float r, float from, float to) {
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
      float a0 = from + (to - from) * static_cast<float>(i) / kSteps;
      float a1 = from + (to - from) * static_cast<float>(i + 1) / kSteps;
      out.push_back({w(c + u * (r * Cos(a0)) + v * (r * Sin(a0))),
                     w(c + u * (r * Cos(a1)) + v * (r * Sin(a1))), color});
    }
  };
  constexpr float kPi = 3.14159265f;
  const Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 h = s.halfExtents;
      auto corner = [&](int i) {
        return w({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
      };
      // Each bit of a corner's number picks the sign on one axis, so corners that differ in one
      // bit share an edge. Adding only unset bits yields each of the 12 edges once; corner 0
      // connects to 1, 2 and 4.
      for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
          if (!(i & bit)) out.push_back({corner(i), corner(i | bit), color});
      return;
    }
    case ColliderShape::Kind::Sphere:
      circle({}, X, Y, s.radius, 0, 2 * kPi);
      circle({}, X, Z, s.radius, 0, 2 * kPi);
      circle({}, Y, Z, s.radius, 0, 2 * kPi);
      return;
    case ColliderShape::Kind::Capsule: {
      const float half = std::max(0.0f, s.height * 0.5f - s.radius);
      const float r = s.radius;
      circle({0, half, 0}, X, Z, r, 0, 2 * kPi);
      circle({0, -half, 0}, X, Z, r, 0, 2 * kPi);
      // With Y as the second axis, 0 to pi arches over the upper cap, and pi to 2 pi, where the
      // sine is negative, under the lower one.
      circle({0, half, 0}, X, Y, r, 0, kPi);
      circle({0, half, 0}, Z, Y, r, 0, kPi);
      circle({0, -half, 0}, X, Y, r, kPi, 2 * kPi);
      circle({0, -half, 0}, Z, Y, r, kPi, 2 * kPi);
      for (Vec3 side : {X * r, X * -r, Z * r, Z * -r})
        out.push_back({w(side + Vec3{0, half, 0}), w(side + Vec3{0, -half, 0}), color});
      return;
    }
  }
}

}  // namespace

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
  constexpr Color kStatic{0.5f, 0.8f, 0.5f, 1};
  constexpr Color kTrigger{1.0f, 0.85f, 0.2f, 1};
  constexpr Color kDynamic{0.3f, 0.6f, 1.0f, 1};
  constexpr Color kKinematic{0.3f, 0.9f, 0.9f, 1};
  constexpr Color kController{1.0f, 0.4f, 1.0f, 1};
  for (const auto& e : impl_->entries) {
    // Bodies without solid colliders have no Bullet object to take a pose from.
    if (!e->co) continue;
    Color color = kStatic;
    switch (e->kind) {
      case Impl::Kind::Static:
        color = kStatic;
        break;
      case Impl::Kind::Trigger:
        color = kTrigger;
        break;
      case Impl::Kind::Body:
        color = e->kinematic ? kKinematic : kDynamic;
        break;
      case Impl::Kind::Controller:
        color = kController;
        break;
    }
    // Draws the shapes where Bullet has them, so a transform moved since the last sync still shows
    // its old place.
    for (const auto& s : e->slots) AddShapeLines(s.shape, Impl::SlotWorld(*e, s), color, out);
  }
}

}  // namespace platform
