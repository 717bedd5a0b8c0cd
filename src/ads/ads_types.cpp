#include "ads/ads_types.h"

#include "platform/core/type_registry.h"

namespace creak {

void RegisterAdsTypes(platform::TypeRegistry&) {}

}  // namespace creak
