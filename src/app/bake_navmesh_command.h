#pragma once
// `creak --bake-navmesh DIR`: the build step that bakes navigation meshes.
// Every scene of the assets' scene index is loaded headless, as a run
// would load it, and each one with a navigation mesh gets DIR/NAME.bin
// (see platform/nav/baked_nav_mesh.h); .bin files in DIR of scenes that no
// longer have a mesh are removed. The data folder is a fresh temporary one.

#include <iosfwd>
#include <string>

namespace creak {

/// The exit status: 0, or 2 when a scene is refused or a file cannot be
/// written (the reason on `err`).
int BakeNavMeshes(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace creak
