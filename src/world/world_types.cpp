#include "world/world_types.h"

#include "platform/core/type_registry.h"
#include "player/player_controller.h"
#include "world/hide_place.h"

namespace creak {

void RegisterWorldTypes(platform::TypeRegistry& r) {
  r.Add<HidePlace>("HidePlace")
      .Enum("hidePlaceType", &HidePlace::hidePlaceType, {{"bed", 0}, {"chest", 1}})
      .Field("enterPlace", &HidePlace::enterPlace)
      .Required()
      .Field("outPlace", &HidePlace::outPlace)
      .Required()
      .Field("enemyPosition", &HidePlace::enemyPosition)
      .Field("enemyAnimationState", &HidePlace::enemyAnimationState)
      .Field("cameraAnimationName", &HidePlace::cameraAnimationName)
      .Field("clampCameraX", &HidePlace::clampCameraX)
      .Field("clampCameraY", &HidePlace::clampCameraY)
      .Field("hideSound", &HidePlace::hideSound)
      .Field("unhideSound", &HidePlace::unhideSound)
      .Field("hidePlaceAnimation", &HidePlace::hidePlaceAnimation)
      .Field("hidePlaceHideAnimationName", &HidePlace::hidePlaceHideAnimationName)
      .Field("hidePlaceUnhideAnimationName", &HidePlace::hidePlaceUnhideAnimationName)
      .State("playerController", &HidePlace::playerController)
      .Method("Interact", &HidePlace::Interact)
      .Method("ExitHidePlace", &HidePlace::ExitHidePlace);
}

}  // namespace creak
