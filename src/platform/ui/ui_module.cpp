/*
 * Creates the UI subsystem at the configured size, sets its safe area insets and hands its
 * ownership to the engine.
 */
#include "platform/ui/ui_module.h"

#include <memory>

#include "platform/app/platform_options.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace platform {

void InstallUi(Engine& engine, const PlatformOptions& options) {
  auto ui = std::make_unique<UiSystem>(engine, options.width, options.height);
  ui->SetSafeAreaInsets(options.safeAreaInsets);
  engine.AddSubsystem(std::move(ui));
}

}  // namespace platform
