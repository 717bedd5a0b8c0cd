#pragma once
// `creak --bake-navmesh DIR`: the build step that bakes navigation meshes.
// Every scene of the assets' scene index is loaded headless, as a run
// would load it, and each one with a navigation mesh gets DIR/NAME.bin
// (see platform/nav/baked_nav_mesh.h); .bin files in DIR of scenes that no
// longer have a mesh are removed. With `--scene NAME|PATH` only that scene
// is baked (a level kept outside the package carries its mesh in
// navmesh/NAME.bin beside its file) and nothing is removed. The data folder
// is a fresh temporary one.

#include <iosfwd>
#include <string>

namespace creak {

/// The exit status: 0, or 2 when a scene is refused or a file cannot be
/// written (the reason on `err`).
/// `scene`: empty for every scene of the index.
int BakeNavMeshes(const std::string& dir, const std::string& scene, std::ostream& out, std::ostream& err);

}  // namespace creak
