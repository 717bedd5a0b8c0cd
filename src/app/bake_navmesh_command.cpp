/*
 * Loads the wanted scenes one after another in a headless engine and writes the navigation mesh
 * each holds to a file named after the active scene. The names come from the scene index, or are
 * the single one given, and go through the same loop. The first failure ends the run with status 2
 * and leaves the files already written in place. Clean-up of old .bin files comes last, so it
 * starts only once every scene has gone through.
 */
#include "app/bake_navmesh_command.h"

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>

#include "app/runner.h"
#include "platform/app/assets.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage.h"

namespace creak {

namespace {

// A temporary data folder of this process, removed with it.
class ScratchDataDir {
 public:
  ScratchDataDir() {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    // create_directory is true only for a folder it made, so a leftover of the same name is
    // skipped for the next number. After 1000 failures path_ stays empty, which the caller must
    // test.
    for (int i = 0; i < 1000 && path_.empty(); ++i) {
      auto p = base / ("creak-bake-" + std::to_string(::getpid()) + "-" + std::to_string(i));
      if (std::filesystem::create_directory(p, ec)) path_ = p;
    }
  }
  ~ScratchDataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace

int BakeNavMeshes(const std::string& dir, const std::string& scene, std::ostream& out, std::ostream& err) {
  // Holds one name per line: the given scene, or, when that is empty, the index read over it.
  std::string index = scene + "\n";
  if (scene.empty())
    if (platform::Status s = platform::ReadAsset(platform::SceneManager::kSceneIndex, index); !s.ok()) {
      err << "creak: " << s.message() << "\n";
      return 2;
    }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  ScratchDataDir data;
  if (data.path().empty()) {
    err << "creak: no temporary data folder for baking\n";
    return 2;
  }
  std::set<std::string> written;
  std::istringstream names(index);
  for (std::string name; std::getline(names, name);) {
    if (name.empty()) continue;
    // Built anew for each name, while the data folder is shared and outlives them all.
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    RunOptions options;
    options.headless = true;
    options.offline = true;
    options.dataDir = data.path();
    std::string error;
    if (!SetupEngine(engine, options, true, false, error)) {
      err << "creak: " << error << "\n";
      return 2;
    }
    if (platform::Status s = engine.scenes().LoadNow(name); !s.ok()) {
      err << "creak: " << s.message() << "\n";
      return 2;
    }
    const platform::NavMesh* mesh = engine.Get<platform::NavMesh>();
    const std::string bytes = mesh ? mesh->BakedBytes() : std::string();
    // A scene without a mesh is no failure: its file stays out of `written`, so the clean-up below
    // removes an older bake.
    if (bytes.empty()) continue;
    const std::string& sceneName = engine.scenes().activeSceneName();
    if (sceneName.empty() || sceneName == "." || sceneName == ".." ||
        sceneName.find_first_of("/\\") != std::string::npos) {
      err << "creak: the scene name \"" << sceneName << "\" of " << name << " cannot name a baked file\n";
      return 2;
    }
    const std::string file = sceneName + ".bin";
    if (platform::Status s = platform::Storage::WriteFileAtomic(dir + "/" + file, bytes); !s.ok()) {
      err << "creak: " << s.message() << "\n";
      return 2;
    }
    written.insert(file);
    out << "navigation mesh of " << name << ": " << bytes.size() << " bytes\n";
  }
  if (!scene.empty()) return 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".bin" && !written.count(entry.path().filename().string()))
      std::filesystem::remove(entry.path(), ec);
  return 0;
}

}  // namespace creak
