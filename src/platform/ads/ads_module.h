#pragma once
// Registration and installation of the ads facility (see platform/platform.h):
// the simulated ad-mediation and push services (platform/ads/ad_services.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

/// Registers the folder's component types (none yet); written by the build
/// from their CREAK_COMPONENT declarations (cmake/components.cmake).
void RegisterAdsTypes(TypeRegistry& registry);
/// Adds AdServices with the settings of options.servicesFile (default
/// assets/config/services.json).
void InstallAds(Engine& engine, const PlatformOptions& options);

}  // namespace platform
