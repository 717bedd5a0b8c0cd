// The `creak` executable: plays in a window, or runs headless for tests and
// scripted playthroughs (see README and `creak --help`).

#include <iostream>

#include "app/bake_navmesh_command.h"
#include "app/component_reference_command.h"
#include "app/options.h"
#include "app/play.h"
#include "app/runner.h"

namespace {

int CreakMain(int argc, char** argv) {
  creak::RunOptions options;
  std::string error;
  if (!creak::ParseOptions(argc, argv, options, error)) {
    std::cerr << "creak: " << error << "\n" << creak::UsageText();
    return 2;
  }
  if (options.help) {
    std::cout << creak::UsageText();
    return 0;
  }
  if (options.componentReference) return creak::WriteComponentReference(std::cout);
  if (!options.bakeNavMeshDir.empty())
    return creak::BakeNavMeshes(options.bakeNavMeshDir, options.scene, std::cout, std::cerr);
  if (options.headless) return creak::RunHeadless(options, std::cout, std::cerr);
  return creak::Play(options, std::cout, std::cerr);
}

}  // namespace

#ifdef __ANDROID__
// SDL's Java activity starts the game through SDL_main in libmain.so.
extern "C" int SDL_main(int argc, char** argv) { return CreakMain(argc, argv); }
#else
int main(int argc, char** argv) { return CreakMain(argc, argv); }
#endif
