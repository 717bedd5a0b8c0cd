#pragma once
// Registration of the ads folder's component types for scene files.

namespace platform {
class TypeRegistry;
}

namespace creak {

void RegisterAdsTypes(platform::TypeRegistry& registry);

}  // namespace creak
