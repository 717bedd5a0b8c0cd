#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace platform {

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
