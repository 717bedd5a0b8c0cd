/*
 * Fills an engine with a repeatable drawing load, all from one constructor. It loads the scene
 * settings first, then builds the shell, the two cameras with the held item and the lights, and
 * spends the rest of the mesh budget on furniture. Each mesh goes through one helper, which checks
 * a shared counter against the budget and stops adding renderers once it is spent. The furniture
 * helpers therefore need no check of their own, and the loop ends on exactly the budgeted number.
 */
#pragma once
// A furnished greybox room built in code, shared by the drawing tests and
// benchmarks: an 8 x 3 x 6 m room (floor, ceiling, four walls), furniture
// up to the asked number of meshes, eight lights (six point, two spot), a
// player camera with a hand camera over it and a held item on layer 9.

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace creak::testing {

inline constexpr int kItemLayer = 9;

// Has no cleanup of its own: the objects are created in the engine and stay there when this helper
// goes away.
class GreyboxRoom {
 public:
  /// Loads the room's settings as scene "Room", then builds `meshes`
  /// mesh objects (at least 8) in `engine`.
  GreyboxRoom(platform::Engine& engine, int meshes = 300) : engine_(engine), limit_(std::max(8, meshes)) {
    (void)engine.scenes().LoadFromText(
        R"({"scene": "Room", "settings": {"ambient": [0.03, 0.03, 0.04], "fog": 0.08, "fogColor": [0.01, 0.01, 0.015]}})",
        "greybox room");
    using M = platform::MeshKind;
    using T = platform::TextureKind;
    // The shell's inner faces give the room its size: a floor centred at -0.05 and 0.1 thick has
    // its top at y = 0, and the wall centred at z = 3.05 faces inwards at z = 3.
    Mesh(M::Box, {0, -0.05f, 0}, {8, 0.1f, 6}, {0.55f, 0.42f, 0.3f}, T::Planks);
    Mesh(M::Box, {0, 3.05f, 0}, {8, 0.1f, 6}, {0.7f, 0.7f, 0.68f}, T::Noise);
    Mesh(M::Box, {0, 1.5f, 3.05f}, {8, 3, 0.1f}, {0.6f, 0.58f, 0.5f}, T::Noise);
    Mesh(M::Box, {0, 1.5f, -3.05f}, {8, 3, 0.1f}, {0.6f, 0.58f, 0.5f}, T::Noise);
    Mesh(M::Box, {4.05f, 1.5f, 0}, {0.1f, 3, 6}, {0.5f, 0.55f, 0.5f}, T::Noise);
    Mesh(M::Box, {-4.05f, 1.5f, 0}, {0.1f, 3, 6}, {0.5f, 0.55f, 0.5f}, T::Noise);

    platform::GameObject& eye = engine.CreateObject("PlayerCamera");
    eye.transform().SetPosition({0, 1.7f, -2.8f});
    eye.transform().SetEulerAngles({18, 0, 0});
    auto* main = eye.AddComponent<platform::Camera>();
    // Clears bit 9, so the main camera leaves out the held item, which would otherwise be drawn by
    // both cameras.
    main->cullingMask.bits = ~(1u << kItemLayer);
    platform::GameObject& hand = engine.CreateObject("HandCamera");
    hand.transform().SetParent(&eye.transform(), false);
    auto* handCam = hand.AddComponent<platform::Camera>();
    handCam->cullingMask = platform::LayerMask::Of(kItemLayer);
    handCam->depth = 1;
    platform::GameObject& item =
        Mesh(M::Cylinder, {0.25f, -0.22f, 0.5f}, {0.06f, 0.1f, 0.06f}, {0.8f, 0.7f, 0.2f});
    item.transform().SetParent(&eye.transform(), false);
    // Set again after parenting, so the offset is measured from the eye whatever the change of
    // parent did to the position given above.
    item.transform().SetLocalPosition({0.25f, -0.22f, 0.5f});
    item.SetLayer(kItemLayer);
    camera = &eye;

    Lamp(platform::LightKind::Point, {0, 2.7f, 0}, {}, {1, 0.85f, 0.6f}, 6, 1.2f);
    Lamp(platform::LightKind::Point, {-3, 1.2f, 2}, {}, {1, 0.5f, 0.2f}, 3, 1.0f);
    Lamp(platform::LightKind::Point, {3, 1.2f, 2}, {}, {0.3f, 0.4f, 1}, 3, 0.8f);
    Lamp(platform::LightKind::Point, {-3, 0.5f, -2}, {}, {0.9f, 0.9f, 0.9f}, 2.5f, 0.6f);
    Lamp(platform::LightKind::Point, {3, 2.5f, -2}, {}, {1, 0.2f, 0.1f}, 3, 0.7f);
    Lamp(platform::LightKind::Point, {0, 0.3f, 2.5f}, {}, {0.4f, 1, 0.5f}, 2, 0.5f);
    // Shares the eye's position and angles, so its beam falls where the camera looks. It is not
    // parented to the eye: a test that moves the camera leaves this light behind.
    Lamp(platform::LightKind::Spot, {0, 1.7f, -2.8f}, {18, 0, 0}, {1, 1, 0.9f}, 12, 1.5f, 35);
    Lamp(platform::LightKind::Spot, {-3.5f, 2.8f, 2.5f}, {60, 130, 0}, {0.8f, 0.9f, 1}, 8, 1.2f, 50);

    // Furniture in kits along a grid until the mesh count is reached.
    for (int kit = 0; count_ < limit_; ++kit) {
      // 24 slots form 6 columns along x and 4 rows along z. Kit 26 takes slot 2 of the second
      // round: x = -0.7, z = -1.0, lift 0.9.
      int slot = kit % 24;
      float x = -3.3f + static_cast<float>(slot % 6) * 1.3f;
      float z = -1.0f + static_cast<float>(slot / 6) * 1.1f;
      float lift = static_cast<float>(kit / 24) * 0.9f;  // later rounds stack on top
      // One round of six kits adds 5 + 6 + 11 + 2 + 3 + 3 = 30 meshes. With the default 300, the
      // shell and item use 7, nine rounds bring the count to 277, and the tenth ends on the first
      // mesh of its Barrels.
      switch (kit % 6) {
        case 0:
          Table(x, z, lift);
          break;
        case 1:
          Chair(x, z, lift);
          break;
        case 2:
          Shelf(x, z, lift);
          break;
        case 3:
          Barrels(x, z, lift);
          break;
        case 4:
          Crates(x, z, lift);
          break;
        default:
          Vase(x, z, lift);
          break;
      }
    }
  }

  // Counts renderers, not objects; after construction it equals the budget, which is never below
  // 8.
  int meshCount() const { return count_; }
  platform::GameObject* camera = nullptr;

 private:
  platform::GameObject& Mesh(platform::MeshKind kind, platform::Vec3 pos, platform::Vec3 scale,
                             platform::Color color,
                             platform::TextureKind texture = platform::TextureKind::None,
                             platform::Vec3 euler = {}) {
    platform::GameObject& o = engine_.CreateObject("Mesh" + std::to_string(count_));
    o.transform().SetPosition(pos);
    o.transform().SetEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    // Past the budget the object is still created and returned, just without a renderer, so
    // callers can use the result either way. With a budget of 8 the first table gets its top,
    // while its four legs are empty objects that all bear the name "Mesh8", as the counter no
    // longer moves.
    if (count_ < limit_) {
      auto* m = o.AddComponent<platform::MeshRenderer>();
      m->mesh = kind;
      m->color = color;
      m->texture = texture;
      m->textureScale = 0.5f;
      ++count_;
    }
    return o;
  }
  void Lamp(platform::LightKind kind, platform::Vec3 pos, platform::Vec3 euler, platform::Color color,
            float range, float intensity, float angle = 30) {
    platform::GameObject& o = engine_.CreateObject("Lamp");
    o.transform().SetPosition(pos);
    o.transform().SetEulerAngles(euler);
    auto* l = o.AddComponent<platform::Light>();
    l->kind = kind;
    l->color = color;
    l->range = range;
    l->intensity = intensity;
    l->spotAngle = angle;
  }
  void Table(float x, float z, float y) {
    using M = platform::MeshKind;
    platform::Color wood{0.45f, 0.3f, 0.2f};
    Mesh(M::Box, {x, y + 0.75f, z}, {1, 0.05f, 0.7f}, wood, platform::TextureKind::Planks);
    for (float dx : {-0.45f, 0.45f})
      for (float dz : {-0.3f, 0.3f})
        Mesh(M::Cylinder, {x + dx, y + 0.37f, z + dz}, {0.05f, 0.37f, 0.05f}, wood);
  }
  void Chair(float x, float z, float y) {
    using M = platform::MeshKind;
    platform::Color wood{0.4f, 0.28f, 0.18f};
    Mesh(M::Box, {x, y + 0.45f, z}, {0.45f, 0.05f, 0.45f}, wood);
    Mesh(M::Box, {x, y + 0.75f, z + 0.2f}, {0.45f, 0.55f, 0.05f}, wood, platform::TextureKind::Planks);
    for (float dx : {-0.2f, 0.2f})
      for (float dz : {-0.2f, 0.2f}) Mesh(M::Box, {x + dx, y + 0.22f, z + dz}, {0.04f, 0.45f, 0.04f}, wood);
  }
  void Shelf(float x, float z, float y) {
    using M = platform::MeshKind;
    platform::Color wood{0.35f, 0.25f, 0.17f};
    for (float h : {0.1f, 0.5f, 0.9f}) Mesh(M::Box, {x, y + h, z}, {0.9f, 0.03f, 0.3f}, wood);
    // Two rows of four boxes between the boards. Box 5 lands in the upper row, second column: x -
    // 0.13, y + 0.65, with red at 0.3 + 0.4 = 0.7; the last box reaches 0.86, still below 1.
    for (int b = 0; b < 8; ++b) {
      float bx = x - 0.35f + static_cast<float>(b % 4) * 0.22f;
      float by = y + (b < 4 ? 0.25f : 0.65f);
      Mesh(M::Box, {bx, by, z}, {0.08f, 0.28f, 0.2f}, {0.3f + 0.08f * static_cast<float>(b), 0.2f, 0.25f});
    }
  }
  void Barrels(float x, float z, float y) {
    using M = platform::MeshKind;
    Mesh(M::Cylinder, {x - 0.2f, y + 0.45f, z}, {0.5f, 0.45f, 0.5f}, {0.35f, 0.25f, 0.15f},
         platform::TextureKind::Planks);
    Mesh(M::Cylinder, {x + 0.35f, y + 0.35f, z + 0.2f}, {0.4f, 0.35f, 0.4f}, {0.3f, 0.3f, 0.32f});
  }
  void Crates(float x, float z, float y) {
    using M = platform::MeshKind;
    platform::Color crate{0.5f, 0.4f, 0.25f};
    Mesh(M::Box, {x, y + 0.3f, z}, {0.6f, 0.6f, 0.6f}, crate, platform::TextureKind::Planks);
    // Rests on the crate below, whose top is at 0.6: centre 0.8 less half of 0.4.
    Mesh(M::Box, {x + 0.1f, y + 0.8f, z - 0.05f}, {0.4f, 0.4f, 0.4f}, crate, platform::TextureKind::Planks,
         {0, 20, 0});
    Mesh(M::Box, {x - 0.35f, y + 0.15f, z + 0.3f}, {0.3f, 0.3f, 0.3f}, crate, platform::TextureKind::Checker);
  }
  void Vase(float x, float z, float y) {
    using M = platform::MeshKind;
    Mesh(M::Cylinder, {x, y + 0.3f, z}, {0.3f, 0.3f, 0.3f}, {0.6f, 0.6f, 0.65f},
         platform::TextureKind::Tiles);
    // The first sphere is the 36th mesh and the first capsule the 37th, so a smaller budget draws
    // a room without these kinds.
    Mesh(M::Sphere, {x, y + 0.75f, z}, {0.35f, 0.35f, 0.35f}, {0.7f, 0.2f, 0.2f});
    Mesh(M::Capsule, {x + 0.4f, y + 0.5f, z}, {0.2f, 0.25f, 0.2f}, {0.2f, 0.5f, 0.3f});
  }

  platform::Engine& engine_;
  int limit_;
  int count_ = 0;
};

}  // namespace creak::testing
