#pragma once
// Scene files written by tests, for the scenes a test registers by name
// (SceneManager::Register) rather than loading from text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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

/// The running test's own scratch folder under the test temp folder,
/// `PREFIX_TESTNAME_PID` (made if missing): ctest runs tests in parallel
/// processes, and several builds may run the same tests at once.
inline std::string TestScratchFolder(const std::string& prefix) {
  std::string d = ::testing::TempDir() + "/" + prefix + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                  std::to_string(::getpid());
  std::filesystem::create_directories(d);
  return d;
}

/// Writes `text` as `name` in the running test's scratch folder (see
/// TestScratchFolder) and returns its path.
inline std::string WriteScratchFile(const std::string& prefix, const std::string& name,
                                    const std::string& text) {
  std::string path = TestScratchFolder(prefix) + "/" + name;
  std::ofstream(path) << text;
  return path;
}

}  // namespace creak::testing
