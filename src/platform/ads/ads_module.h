#pragma once
// Registration and installation of the ads facility (see platform/platform.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

void RegisterAdsTypes(TypeRegistry& registry);
void InstallAds(Engine& engine, const PlatformOptions& options);

}  // namespace platform
