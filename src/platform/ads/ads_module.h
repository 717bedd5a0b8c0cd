#pragma once
// Registration and installation of the ads facility (see platform/platform.h):
// the simulated ad-mediation and push services (platform/ads/ad_services.h).

namespace platform {

class Engine;
class TypeRegistry;
struct PlatformOptions;

/// The ads facility has no scene component types; kept for symmetry.
void RegisterAdsTypes(TypeRegistry& registry);
/// Adds AdServices with the settings of options.servicesFile (default
/// assets/config/services.json).
void InstallAds(Engine& engine, const PlatformOptions& options);

}  // namespace platform
