#include "platform/render/camera.h"

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace platform {

CREAK_COMPONENT(Camera) {
  component
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth);
}

Camera::~Camera() {
  if (renderer_) renderer_->Unregister(*this);
}

void Camera::OnEnable() {
  if (auto* r = Renderer::Of(engine())) r->Register(*this);
}

void Camera::OnDisable() {
  if (renderer_) renderer_->Unregister(*this);
}

}  // namespace platform
