/*
 * Keeps a camera registered with the renderer exactly while it is enabled: OnEnable looks the
 * renderer up through the engine, and OnDisable and the destructor go through the stored
 * renderer_.
 */
#include "platform/render/camera.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace platform {

CREAK_COMPONENT(Camera) {
  component.Field("fieldOfView", &Camera::fieldOfView)
      .Unit("degrees")
      .Range(1, 179)
      .Note("vertical angle; drawn within the limits")
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Unit("m")
      .Field("farClipPlane", &Camera::farClipPlane)
      .Unit("m")
      .Field("cullingMask", &Camera::cullingMask)
      .Note("the layers it draws: an integer bit set or an array of layers")
      .Field("depth", &Camera::depth)
      .Note("drawing order, lowest first; later cameras draw over earlier ones");
}

Camera::~Camera() {
  // Covers destruction without a prior OnDisable, so the renderer keeps no pointer to a dead
  // camera.
  if (renderer_) renderer_->Unregister(*this);
}

void Camera::OnEnable() {
  if (auto* r = Renderer::Of(engine())) r->Register(*this);
}

void Camera::OnDisable() {
  if (renderer_) renderer_->Unregister(*this);
}

}  // namespace platform
