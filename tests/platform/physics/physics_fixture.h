#pragma once
// Small builders for physics tests: an engine with the platform installed,
// boxes, spheres, a player capsule, and a component that records the
// contacts and trigger entries it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "scenarios/engine/greybox_house.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {

/// Records what the physics world delivers to its object.
class ContactLog : public platform::Component {
 public:
  void OnCollisionEnter(const platform::Collision& c) override { collisions.push_back(c); }
  void OnTriggerEnter(const platform::TriggerContact& t) override { triggers.push_back(t); }
  std::vector<platform::Collision> collisions;
  std::vector<platform::TriggerContact> triggers;
};

/// Moves its object's character controller every frame, as the player does.
class Walker : public platform::Component {
 public:
  void Update() override {
    if (auto* cc = GetComponent<platform::CharacterController>()) cc->SimpleMove(speed);
  }
  platform::Vec3 speed;
};

class PhysicsTest : public ::testing::Test {
 protected:
  platform::Engine& engine() { return te_.engine(); }
  platform::PhysicsWorld& world() { return *engine().Get<platform::PhysicsWorld>(); }
  void Step(int frames = 1) { te_.Step(frames); }
  creak::testing::TestEngine& te() { return te_; }

  platform::GameObject& Box(const std::string& name, platform::Vec3 center, platform::Vec3 size,
                            int layer = 0) {
    return AddBox(engine(), name, center, size, layer);
  }
  platform::GameObject& Floor(float top = 0, float size = 40) {
    return Box("Floor", {0, top - 0.5f, 0}, {size, 1, size});
  }
  platform::GameObject& Ball(const std::string& name, platform::Vec3 at, float radius, bool dynamic = true) {
    platform::GameObject& o = engine().CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<platform::SphereCollider>()->radius = radius;
    if (dynamic) o.AddComponent<platform::Rigidbody>();
    return o;
  }
  /// A player standing with its feet at `feet`: the object's origin is the
  /// middle of the capsule, as the player controller expects.
  platform::CharacterController& Player(platform::Vec3 feet, float height = 2.0f, float radius = 0.4f) {
    platform::GameObject& o = engine().CreateObject("Player");
    o.SetTag("Player");
    o.transform().SetPosition(feet + platform::Vec3{0, height / 2 + 0.01f, 0});
    auto* cc = o.AddComponent<platform::CharacterController>();
    cc->height = height;
    cc->radius = radius;
    o.AddComponent<Walker>();
    return *cc;
  }
  /// Walks `cc` (made by Player) at `speed` for `frames` frames.
  void Walk(platform::CharacterController& cc, platform::Vec3 speed, int frames) {
    cc.GetComponent<Walker>()->speed = speed;
    Step(frames);
  }
  float Feet(const platform::CharacterController& cc) { return cc.worldCenter().y - cc.capsuleHeight() / 2; }

 private:
  TestEngine te_;
};

}  // namespace creak::testing
