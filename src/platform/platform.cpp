#include "platform/platform.h"

#include "platform/ads/ads_module.h"
#include "platform/anim/anim_module.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_module.h"
#include "platform/physics/physics_module.h"
#include "platform/render/render_module.h"
#include "platform/ui/ui_module.h"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
  RegisterPhysicsTypes(registry);
  RegisterNavTypes(registry);
  RegisterAnimTypes(registry);
  RegisterAudioTypes(registry);
  RegisterUiTypes(registry);
  RegisterRenderTypes(registry);
  RegisterAdsTypes(registry);
}

void InstallPlatform(Engine& engine, const PlatformOptions& options) {
  engine.app().screenWidth = options.width;
  engine.app().screenHeight = options.height;
  InstallPhysics(engine, options);
  InstallNav(engine, options);
  InstallAnim(engine, options);
  InstallAudio(engine, options);
  InstallUi(engine, options);
  InstallRender(engine, options);
  InstallAds(engine, options);
}

}  // namespace platform
