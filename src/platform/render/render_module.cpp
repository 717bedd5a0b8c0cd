#include "platform/render/render_module.h"

#include "platform/app/platform_options.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Add<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("texture", &MeshRenderer::texture)
      .Field("textureScale", &MeshRenderer::textureScale);
  registry.Add<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth);
  registry.Add<Light>("Light")
      .Field("kind", &Light::kind)
      .Field("color", &Light::color)
      .Field("range", &Light::range)
      .Field("intensity", &Light::intensity)
      .Field("spotAngle", &Light::spotAngle);
}

void InstallRender(Engine& engine, const PlatformOptions& options) {
  // A headless engine that is not to draw never touches the GL driver.
  RenderBackend backend =
      options.headless && !options.drawing ? RenderBackend::Null : RenderBackend::OpenGlEs;
  auto renderer = std::make_unique<Renderer>(options, backend);
  Renderer* r = renderer.get();
  engine.AddSubsystem(std::move(renderer));
  engine.app().SetScreenshotHandler([&engine, r](const std::string& path, int superSize) {
    return r->SaveScreenshot(engine, path, superSize);
  });
}

}  // namespace platform
