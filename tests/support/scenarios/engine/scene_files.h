#pragma once
// Scene files written by tests, for the scenes a test registers by name
// (SceneManager::Register) rather than loading from text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace creak::testing {

/// Writes `json` as the file of scene `name` under the test temp folder and
/// returns its path. The file is this process's own (ctest runs tests in
/// parallel processes, and several builds may run the same tests at once);
/// a second call for the same name replaces it.
inline std::string WriteSceneFile(const std::string& name, const std::string& json) {
  std::string path =
      ::testing::TempDir() + "/creak_scene_" + std::to_string(::getpid()) + "_" + name + ".json";
  std::ofstream(path) << json;
  return path;
}

}  // namespace creak::testing
