#pragma once
// Camera: draws the objects on its culling layers, seen from its object
// (looking along +Z, +Y up), into the whole screen, with a vertical field
// of view in degrees (drawn within 1..179) between its near and far clip
// planes (metres). Cameras draw from the lowest depth up (equal depths in
// creation order). The first clears the screen to the fog colour; every
// later one clears depth only and so draws over it (the hand camera that
// shows held items over the scene).

#include "platform/core/component.h"
#include "platform/core/layer_mask.h"

namespace platform {

class Renderer;

class Camera : public Component {
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.05f;
  float farClipPlane = 200;
  LayerMask cullingMask = LayerMask::All();
  float depth = 0;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  Renderer* renderer_ = nullptr;
  int slot_ = -1;
};

}  // namespace platform
