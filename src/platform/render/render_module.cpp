#include "platform/render/render_module.h"

#include "platform/core/engine.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"

namespace platform {

void InstallRender(Engine& engine, const PlatformOptions& options) {
  auto renderer = std::make_unique<Renderer>(options);
  Renderer* r = renderer.get();
  engine.AddSubsystem(std::move(renderer));
  engine.app().SetScreenshotHandler([&engine, r](const std::string& path, int superSize) {
    return r->SaveScreenshot(engine, path, superSize);
  });
}

}  // namespace platform
