// What a headless run starts: never a sound device, and a GL driver only
// when it draws (--draw or a screenshot line), decided before it runs; the
// lines it prints are the same either way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/audio/audio.h"
#include "platform/render/renderer.h"
#include "scenarios/engine/render_fixture.h"
#include "scenarios/engine/scene_files.h"

namespace {

using platform::AudioBackend;
using platform::RenderBackend;

std::string Dir() { return creak::testing::TestScratchFolder("creak_backends"); }

std::string Write(const std::string& name, const std::string& text) {
  return creak::testing::WriteScratchFile("creak_backends", name, text);
}

int ThreadCount() {
  int n = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// A short Greybox run: the ambience and the first footsteps, the player
// walking, and dumps of the HUD and the player.
const char* kGreyboxScript =
    "0.5 dump lives_text.Text.text\n"
    "3.3 axis Horizontal 1\n"
    "4.2 dump player.Transform.position\n";

creak::RunOptions GreyboxRun() {
  creak::RunOptions o;
  o.headless = true;
  o.scene = "Greybox";
  o.seconds = 4.5f;
  o.screenWidth = 160;
  o.screenHeight = 90;
  o.dataDir = Dir() + "/data";
  return o;
}

std::string RunToEnd(const creak::RunOptions& o, std::string& err) {
  std::ostringstream out, errText;
  int rc = creak::RunHeadless(o, out, errText);
  err = errText.str();
  EXPECT_EQ(rc, 0) << err;
  return out.str();
}

TEST(HeadlessBackends, OnlyARunThatDrawsGetsTheGlRendererAndNoneOpensTheSoundDevice) {
  creak::testing::RegisterAllTypes();
  struct Case {
    const char* name;
    const char* script;
    bool draw;  // --draw
    RenderBackend render;
  };
  const Case cases[] = {
      {"no script", "", false, RenderBackend::Null},
      {"input and dumps", "0.5 axis Vertical 1\n1.0 dump player\n", false, RenderBackend::Null},
      {"a screenshot line", "0.5 dump player\n2.0 screenshot shot.png\n", false, RenderBackend::OpenGlEs},
      {"--draw", "1.0 dump player\n", true, RenderBackend::OpenGlEs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    creak::RunOptions o;
    o.headless = true;
    o.draw = c.draw;
    o.dataDir = Dir() + "/data";
    std::vector<creak::ScriptEvent> script;
    ASSERT_TRUE(creak::ParseInputScript(c.script, script).ok());
    platform::Engine engine;
    std::string error;
    ASSERT_TRUE(creak::SetupEngine(engine, o, true, creak::HeadlessRunDraws(o, script), error)) << error;
    EXPECT_EQ(platform::Renderer::Of(engine)->backend(), c.render);
    EXPECT_EQ(engine.Get<platform::AudioSystem>()->backend(), AudioBackend::Null);
    EXPECT_FALSE(engine.Get<platform::AudioSystem>()->hasDevice());
  }

  // A window's engine keeps the real ones.
  creak::RunOptions windowed;
  windowed.dataDir = Dir() + "/data";
  platform::Engine engine;
  std::string error;
  ASSERT_TRUE(creak::SetupEngine(engine, windowed, false, true, error)) << error;
  EXPECT_EQ(platform::Renderer::Of(engine)->backend(), RenderBackend::OpenGlEs);
  EXPECT_EQ(engine.Get<platform::AudioSystem>()->backend(), AudioBackend::OpenAl);
}

TEST(HeadlessBackends, ARunThatDoesNotDrawStartsNoThreadAndLoadsNoGlDriver) {
  const bool driverBefore = creak::testing::GlDriverLoaded();
  const int threadsBefore = ThreadCount();
  creak::RunOptions o = GreyboxRun();
  o.inputFile = Write("run.txt", kGreyboxScript);
  std::string err;
  std::string out = RunToEnd(o, err);
  EXPECT_NE(out.find(R"("sound":"footstep_)"), std::string::npos) << "the run played sounds: " << out;
  // OpenAL's device runs a mixer thread until exit, a GL driver its workers.
  EXPECT_EQ(ThreadCount(), threadsBefore);
  if (!driverBefore) {
    EXPECT_FALSE(creak::testing::GlDriverLoaded());
  }
}

// Whether the process has mapped a library whose file name holds `name`.
bool Mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(name) != std::string::npos) return true;
  return false;
}

// A run that opens no window, gamepad or sound device never loads SDL or
// OpenAL (nor what they pull in), where the build opens them on first use.
TEST(HeadlessBackends, ARunThatDoesNotDrawLoadsNeitherSdlNorOpenAl) {
#ifdef CREAK_SDL_ON_DEMAND
  if (Mapped("libSDL2") || Mapped("libopenal"))
    GTEST_SKIP() << "an earlier test of this process used SDL or a sound device";
  creak::RunOptions o = GreyboxRun();
  o.inputFile = Write("run.txt", kGreyboxScript);
  std::string err;
  RunToEnd(o, err);
  EXPECT_FALSE(Mapped("libSDL2"));
  EXPECT_FALSE(Mapped("libopenal"));
  EXPECT_FALSE(Mapped("libpulse"));
#else
  GTEST_SKIP() << "SDL is linked at start in this build";
#endif
}

TEST(HeadlessBackendsLong, ADrawingRunPrintsTheSameLinesAsOneThatDoesNotDraw) {
  const bool driverBefore = creak::testing::GlDriverLoaded();
  std::string err;
  creak::RunOptions plain = GreyboxRun();
  plain.inputFile = Write("plain.txt", kGreyboxScript);
  const std::string expected = RunToEnd(plain, err);
  ASSERT_NE(expected.find(R"("path":"player.Transform.position")"), std::string::npos) << expected;

  struct Case {
    const char* name;
    bool draw;  // --draw: every frame besides the screenshot
  };
  for (Case c : {Case{"a screenshot line", false}, Case{"--draw and a screenshot line", true}}) {
    SCOPED_TRACE(c.name);
    std::string shot = Dir() + "/shot" + (c.draw ? "_drawn" : "") + ".png";
    creak::RunOptions o = GreyboxRun();
    o.draw = c.draw;
    o.inputFile = Write("shot.txt", std::string(kGreyboxScript) + "4.0 screenshot " + shot + "\n");
    std::ostringstream out, errText;
    int rc = creak::RunHeadless(o, out, errText);
    // The check the run without drawing passed does see a driver.
    if (!driverBefore) {
      EXPECT_TRUE(creak::testing::GlDriverLoaded());
    }
    if (!creak::testing::NoContextReason().empty())
      GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << creak::testing::NoContextReason();
    ASSERT_EQ(rc, 0) << errText.str();
    EXPECT_EQ(out.str(), expected);
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << shot;
  }
}

}  // namespace
