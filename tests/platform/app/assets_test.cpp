// Packaged assets: the build puts the font and a scene index beside the
// executables, scenes are found through that index (never by listing a
// folder), and reads go through the same stream functions a phone uses.

#include "platform/app/assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/reports.h"
#include "platform/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;

// Points the process-wide assets root at an empty temporary folder for one test and puts the old
// root back afterwards, since other tests in the process read the built assets.
class AssetRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::AssetsRoot();
    dir_ = ::testing::TempDir() + "/creak_assets_" + std::to_string(::getpid());
    // Clears what an aborted run with the same process id may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/scenes");
    platform::SetAssetsRoot(dir_);
  }
  void TearDown() override {
    platform::SetAssetsRoot(previous_);
    fs::remove_all(dir_);
  }
  // Binary mode keeps "\r\n" and zero bytes as given. The temporary stream closes at the end of
  // the statement, so the file is complete when the next line reads it. The folder must already
  // exist.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(dir_ + "/" + relative, std::ios::binary) << text;
  }
  std::string dir_, previous_;
};

TEST(BuiltAssetsTest, TheFontAndAnIndexOfEverySceneAreBesideTheExecutables) {
  std::string font;
  ASSERT_TRUE(platform::ReadAsset("fonts/DejaVuSans.ttf", font).ok()) << platform::AssetsRoot();
  EXPECT_GT(font.size(), 100000u);
  // The explicit length 4 matters: a string built from the literal alone would end at its first
  // zero byte.
  EXPECT_EQ(font.substr(0, 4), std::string("\0\1\0\0", 4)) << "not a TrueType file";

  std::string index;
  ASSERT_TRUE(platform::ReadAsset(platform::SceneManager::kSceneIndex, index).ok());
  std::set<std::string> listed, present;
  // Splits at newlines, skipping blank lines and accepting a last line without one. For "A\n\nB"
  // it takes A at 0..1, skips the empty line at 2, takes B at 3..4 and stops at 5.
  for (size_t at = 0, end; at < index.size(); at = end + 1) {
    end = index.find('\n', at);
    if (end == std::string::npos) end = index.size();
    if (end > at) listed.insert(index.substr(at, end - at));
  }
  for (const auto& e : fs::directory_iterator(std::string(CREAK_SOURCE_DIR) + "/assets/scenes"))
    if (e.path().extension() == ".json") present.insert(e.path().stem().string());
  EXPECT_EQ(listed, present);
  // Two empty sets would be equal too, so one known scene is asked for by name.
  EXPECT_TRUE(listed.count("Greybox"));
}

TEST_F(AssetRoot, ScenesComeFromTheIndexAndBadNamesAreSkipped) {
  // One entry for each kind of line: Windows ending, blank, path upwards, path into a subfolder,
  // and a name whose file does not exist.
  Write("scenes/index.txt", "Hall\r\n\n../Escape\nsub/Room\nCellar\n");
  Write("scenes/Hall.json", R"({"scene": "Hall", "objects": [{"id": "lamp"}]})");
  Write("scenes/Unlisted.json", R"({"scene": "Unlisted", "objects": []})");
  std::vector<std::string> logs;
  int sub = platform::Reports::Global().Subscribe([&](const platform::Value& r) {
    if (const platform::Value* l = r.Find("log")) logs.push_back(l->AsString());
  });
  platform::Engine engine;
  EXPECT_TRUE(engine.scenes().RegisterAssetScenes().ok());
  // The callback writes into the local list, so it is removed before that list goes out of scope.
  platform::Reports::Global().Unsubscribe(sub);

  EXPECT_TRUE(engine.scenes().IsRegistered("Hall"));
  EXPECT_TRUE(engine.scenes().IsRegistered("Cellar"));
  EXPECT_FALSE(engine.scenes().IsRegistered("Unlisted")) << "the folder was listed";
  EXPECT_FALSE(engine.scenes().IsRegistered("../Escape"));
  EXPECT_FALSE(engine.scenes().IsRegistered("sub/Room"));
  // One log line for each of the two refused names; the blank line and the absent Cellar.json add
  // none.
  EXPECT_EQ(logs.size(), 2u);

  ASSERT_TRUE(engine.scenes().LoadNow("Hall").ok());
  EXPECT_NE(engine.FindById("lamp"), nullptr);
  // Listed but missing: a clear refusal naming the file.
  platform::Status missing = engine.scenes().LoadNow("Cellar");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("Cellar.json"), std::string::npos) << missing.message();
}

TEST_F(AssetRoot, WithoutAnIndexNothingIsRegisteredAndTheReasonIsGiven) {
  platform::Engine engine;
  platform::Status s = engine.scenes().RegisterAssetScenes();
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("index.txt"), std::string::npos) << s.message();
  // Greybox is in the built index, so finding it here would mean the temporary root was bypassed.
  EXPECT_FALSE(engine.scenes().IsRegistered("Greybox"));
}

TEST_F(AssetRoot, StreamReadsAreWholeAndBinarySafe) {
  // Length 6 counts the zero byte, which would otherwise end the string after "a".
  std::string bytes("a\0b\r\n\xff", 6);
  bytes += std::string(40000, 'x');  // more than one read
  Write("blob.bin", bytes);
  std::string out;
  ASSERT_TRUE(platform::ReadAsset("blob.bin", out).ok());
  EXPECT_EQ(out, bytes);
  platform::Status s = platform::ReadAsset("nope.bin", out);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find(dir_ + "/nope.bin"), std::string::npos) << s.message();
}

}  // namespace
