#include "platform/render/render_module.h"

#include "platform/app/platform_options.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace platform {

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
