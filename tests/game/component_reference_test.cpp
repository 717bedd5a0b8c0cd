// docs/components.md is what the build's declarations give: the committed
// reference never drifts from the components.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first line where the two texts part, 1-based; 0 when they are equal.
int FirstDifferingLine(const std::string& a, const std::string& b) {
  std::istringstream la(a), lb(b);
  std::string x, y;
  for (int line = 1;; ++line) {
    bool moreA = static_cast<bool>(std::getline(la, x));
    bool moreB = static_cast<bool>(std::getline(lb, y));
    if (!moreA && !moreB) return a == b ? 0 : line;
    if (moreA != moreB || x != y) return line;
  }
}

TEST(ComponentReferenceTest, TheCommittedReferenceIsWhatTheBuildWrites) {
  std::string out = ::testing::TempDir() + "/creak_component_reference.md";
  std::string cmd = std::string(CREAK_BINARY) + " --component-reference > " + out;
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
  std::string written = ReadFile(out);
  std::string committed = ReadFile(std::string(CREAK_SOURCE_DIR) + "/docs/components.md");
  ASSERT_FALSE(written.empty());
  EXPECT_TRUE(written == committed)
      << "docs/components.md differs from the components' declarations from line "
      << FirstDifferingLine(written, committed)
      << "; write it again with\n    build/default/creak --component-reference > docs/components.md";
}

}  // namespace
