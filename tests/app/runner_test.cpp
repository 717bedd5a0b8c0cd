// The headless runner: input on a known frame, dumps at a known time,
// record then replay, and the exit status for bad input.

#include "app/runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/type_registry.h"
#include "scenarios/engine/render_fixture.h"
#include "scenarios/engine/scene_files.h"
#include "scenarios/engine/test_engine.h"

namespace {

// Plays scripts through headless runs of a small scene whose component, InputProbe, notes the
// input it sees, and searches the JSON lines that come out. The fixture registers the types and
// writes the scene, a test writes its script, and RunCreak runs both in this process. The probe's
// fields are registered as state so that dump lines can read them, and its methods so that call
// lines can reach them. Exit statuses are tested on the built binary instead, which RunBinary
// starts through the shell.
class InputProbe : public platform::Component {
 public:
  // -1 means no press seen yet, which cannot be mistaken for a press on frame 0.
  int lastDownFrame = -1;
  int downCount = 0;
  float lastAxis = 0;
  float lastLook = 0;
  int calls = 0;
  std::string lastWord;
  void Update() override {
    auto& in = engine().input();
    if (in.GetButtonDown("Interact")) {
      lastDownFrame = static_cast<int>(engine().time().frameCount);
      // Counted apart from the frame, so that a press reported on two frames shows as 2 rather
      // than just as a later frame.
      ++downCount;
    }
    lastAxis = in.GetAxis("Vertical");
    lastLook = in.GetAxis("Mouse X");
  }
  // Stops game time but not the frames: Update goes on being called, which the pause test relies
  // on to see a later press.
  void Freeze() { engine().time().timeScale = 0; }
  // Takes a number and a word so that a call line has to convert both kinds. Adding n makes a call
  // that went through show in the next dump.
  void Poke(int n, std::string word) {
    calls += n;
    lastWord = word;
  }
};

// The strings are the names that scripts, scenes and expected output use, so renaming one here
// breaks those texts. SetUp calls this before each test of the fixture, so adding the type again
// in the same process has to work.
void Register() {
  platform::TypeRegistry::Global()
      .Add<InputProbe>("InputProbe")
      .State("lastDownFrame", &InputProbe::lastDownFrame)
      .State("downCount", &InputProbe::downCount)
      .State("lastAxis", &InputProbe::lastAxis)
      .State("lastLook", &InputProbe::lastLook)
      .Method("Freeze", &InputProbe::Freeze)
      .State("calls", &InputProbe::calls)
      .State("lastWord", &InputProbe::lastWord)
      .Method("Poke", &InputProbe::Poke);
}

std::string Dir() { return creak::testing::TestScratchFolder("creak_runner"); }

std::string Write(const std::string& name, const std::string& text) {
  return creak::testing::WriteScratchFile("creak_runner", name, text);
}

const char* kScene = R"({"scene":"Probe","objects":[{"id":"probe","components":[{"type":"InputProbe"}]}]})";

// A nonzero status fails the test along with the error text, but the output is still returned, so
// the caller's own checks run and report as well.
std::string RunCreak(creak::RunOptions o, int* status = nullptr) {
  std::ostringstream out, err;
  int rc = creak::RunHeadless(o, out, err);
  if (status) *status = rc;
  EXPECT_EQ(rc, 0) << err.str();
  return out.str();
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The types must be known before a run loads the scene, which names InputProbe by its string.
    creak::testing::RegisterAllTypes();
    Register();
    options.headless = true;
    options.scene = Write("probe.json", kScene);
    options.dataDir = Dir() + "/data";
    // Long enough for the latest script line of these tests, at 2.5 seconds.
    options.seconds = 3;
  }
  creak::RunOptions options;
};

TEST_F(RunnerTest, PressLandsOnItsFrameAndDumpsPrintAtTheirTime) {
  options.inputFile = Write("press.txt",
                            "# press at one second\n"
                            "1.0 press Interact\n"
                            "0.5 axis Vertical 0.75   # out of order is fine\n"
                            "1.5 dump probe.InputProbe.lastDownFrame\n"
                            "1.5 dump probe.InputProbe\n"
                            "2.0 call probe InputProbe Poke 2 hello\n"
                            "2.0 dump probe.InputProbe.calls\n"
                            "2.5 dump nobody\n");
  std::string out = RunCreak(options);
  // At sixty frames a second the press at 1.0 lands on frame 60 and the dump at 1.5 on frame 90.
  EXPECT_NE(out.find(R"({"t":1.5,"frame":90,"path":"probe.InputProbe.lastDownFrame","value":60})"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(R"("downCount":1)"), std::string::npos) << "one press, one edge";
  EXPECT_NE(out.find(R"("lastAxis":0.75)"), std::string::npos);
  // The call and this dump share the time 2.0; they run in script order, so the dump already sees
  // the 2 that Poke added.
  EXPECT_NE(out.find(R"({"t":2.0,"frame":120,"path":"probe.InputProbe.calls","value":2})"), std::string::npos)
      << out;
  EXPECT_NE(out.find(R"({"t":2.5,"error":"line 8: no object with id \"nobody\""})"), std::string::npos)
      << out;
  EXPECT_NE(out.find(R"({"t":0.0,"scene":"Probe"})"), std::string::npos) << out;
}

TEST_F(RunnerTest, DumpOfATypeGivesEveryActiveObjectWithItInCreationOrder) {
  // Of the five objects only "b" and "a" may be dumped: "off" is inactive, "under_off" is so
  // through its parent, and "plain" has no probe. "b" stands first so that creation order and
  // alphabetical order differ.
  options.scene = Write("many.json", R"({"scene":"Many","objects":[
      {"id":"b","components":[{"type":"InputProbe"}]},
      {"id":"off","active":false,"components":[{"type":"InputProbe"}]},
      {"id":"under_off","parent":"off","components":[{"type":"InputProbe"}]},
      {"id":"plain"},
      {"id":"a","components":[{"type":"InputProbe"}]}]})");
  options.inputFile = Write("all.txt",
                            "1.0 call a InputProbe Poke 3 x\n"
                            "1.5 dump *.InputProbe.calls\n"
                            "2.0 dump *.InputProbe\n"
                            "2.5 dump *.NoSuchType\n"
                            "2.5 dump *.\n");
  std::string out = RunCreak(options);
  // Both lines are searched for as one text, so they must follow each other directly, with b first
  // and nothing in between.
  const std::string calls = R"({"t":1.5,"frame":90,"path":"b.InputProbe.calls","value":0})"
                            "\n"
                            R"({"t":1.5,"frame":90,"path":"a.InputProbe.calls","value":3})"
                            "\n";
  EXPECT_NE(out.find(calls), std::string::npos) << out;
  // The same line as "dump ID.TYPE" for each.
  options.inputFile = Write("one.txt", "1.0 call a InputProbe Poke 3 x\n2.0 dump a.InputProbe\n");
  std::string one = RunCreak(options);
  size_t at = one.find(R"({"t":2.0)");
  ASSERT_NE(at, std::string::npos) << one;
  // Cuts the whole line, with its line end, out of the second run and looks for it in the first,
  // so the two forms of dump must agree to the last character.
  EXPECT_NE(out.find(one.substr(at, one.find('\n', at) + 1 - at)), std::string::npos) << out;
  // The quote that closes the path keeps the earlier lines for "b.InputProbe.calls" from matching.
  EXPECT_LT(out.find(R"("path":"b.InputProbe")"), out.find(R"("path":"a.InputProbe")")) << out;
  // This covers "under_off" too, since its name contains "off".
  EXPECT_EQ(out.find("off"), std::string::npos) << "inactive objects are left out: " << out;
  EXPECT_NE(out.find(R"({"t":2.5,"error":"line 4: dump *.TYPE needs a component type, not \"NoSuchType\""})"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(R"("error":"line 5: )"), std::string::npos) << out;
}

// `screenshot FILE VIEW_ID`: the main camera's picture from the object
// VIEW_ID; one that is not there is an error line naming it, and the run
// goes on.
TEST_F(RunnerTest, AScreenshotFromAViewpointIsWrittenAndAMissingOneIsNamed) {
  SKIP_WITHOUT_GL();
  // "view_back" has no components: an object's position and rotation are enough to take a view
  // from, and the camera is on "eye".
  options.scene = Write("view.json", R"({"scene":"View","objects":[
      {"id":"eye","components":[{"type":"Camera"}]},
      {"id":"box","position":[0,0,-3],"components":[{"type":"MeshRenderer"}]},
      {"id":"view_back","rotation":[0,180,0]}]})");
  std::string shot = Dir() + "/view.png", missing = Dir() + "/missing.png";
  // A picture left by an earlier run would satisfy the existence check below on its own.
  std::filesystem::remove(shot);
  options.screenWidth = 32;
  options.screenHeight = 18;
  options.inputFile = Write("view.txt", "1.0 screenshot " + shot + " view_back\n1.0 screenshot " + missing +
                                            " view_kitchen\n1.5 dump box.Transform.position\n");
  std::string out = RunCreak(options);
  EXPECT_TRUE(std::filesystem::exists(shot)) << out;
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_NE(
      out.find(R"({"t":1.0,"error":"line 2: no object with id \"view_kitchen\" to take the view from"})"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find(R"("path":"box.Transform.position")"), std::string::npos) << out;
}

TEST_F(RunnerTest, ARecordedRunReplaysToTheSameOutput) {
  // The press at 0.7 and the hold at 0.9 are two separate edges, hence the downCount of 2 expected
  // below.
  options.inputFile = Write("live.txt",
                            "0.1 axis \"Mouse X\" 0.5\n"
                            "0.2 axis Vertical 1\n"
                            "0.7 press Interact\n"
                            "0.9 hold Interact\n"
                            "1.3 release Interact\n"
                            "1.4 call probe InputProbe Poke 1 x\n"
                            "2.0 dump probe.InputProbe\n");
  options.recordFile = Dir() + "/recorded.txt";
  std::string first = RunCreak(options);
  creak::RunOptions replay = options;
  // The recording is the replay's whole script, so it has to hold the call and the dump as well as
  // the input. Recording is switched off for the second run so that it does not write to the file
  // it reads.
  replay.inputFile = options.recordFile;
  replay.recordFile.clear();
  std::string second = RunCreak(replay);
  EXPECT_EQ(first, second);
  // Two equal outputs could both lack the input, so the content of the first is checked too.
  EXPECT_NE(first.find(R"("downCount":2)"), std::string::npos) << first;
  EXPECT_NE(first.find(R"("lastLook":0.5)"), std::string::npos) << "a quoted axis name with a blank";
}

TEST_F(RunnerTest, CallArgumentsOutOfTheirTypesRangeAreRefused) {
  // 4294967296 is 2 to the 32nd, which would become 0 if cut to an int. The final count of 0 would
  // look the same then, so it is the error lines that show the refusal.
  options.inputFile = Write("args.txt",
                            "0.5 call probe InputProbe Poke 4294967296 x\n"
                            "0.5 call probe InputProbe Poke 1e300 x\n"
                            "1.0 dump probe.InputProbe.calls\n");
  std::string out = RunCreak(options);
  EXPECT_NE(out.find(R"({"t":0.5,"error":"line 1: )"), std::string::npos) << out;
  EXPECT_NE(out.find(R"({"t":0.5,"error":"line 2: )"), std::string::npos) << out;
  EXPECT_NE(out.find("from -2147483648 to 2147483647"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("path":"probe.InputProbe.calls","value":0})"), std::string::npos) << out;
}

TEST_F(RunnerTest, TheScriptClockRunsThroughAPause) {
  // Freeze sets the time scale to 0 at half a second. The press at 1.0 and the dump at 1.5 must
  // still come on time, with the frame count going on to 90.
  options.inputFile = Write("pause.txt",
                            "0.5 call probe InputProbe Freeze\n"
                            "1.0 press Interact\n"
                            "1.5 dump probe.InputProbe.downCount\n");
  std::string out = RunCreak(options);
  EXPECT_NE(out.find(R"({"t":1.5,"frame":90,"path":"probe.InputProbe.downCount","value":1})"),
            std::string::npos)
      << out;
}

TEST(InputScriptTest, QuotesAndErrors) {
  std::vector<creak::ScriptEvent> events;
  ASSERT_TRUE(creak::ParseInputScript("0 axis \"Mouse Y\" -1 # look down\n", events).ok());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].input.name, "Mouse Y");
  EXPECT_EQ(creak::FormatInputEvent(events[0].input), "axis \"Mouse Y\" -1");
  // The three refusals are a quote that is never closed, a time that is not a number and a pointer
  // action that does not exist.
  EXPECT_FALSE(creak::ParseInputScript("0 axis \"Mouse Y -1\n", events).ok());
  EXPECT_FALSE(creak::ParseInputScript("soon press Interact\n", events).ok());
  EXPECT_FALSE(creak::ParseInputScript("1 pointer hover 1 2\n", events).ok());
}

// The arguments are pasted into a shell command as they are, so blanks separate them. Standard
// output is dropped, and standard error goes to one file that each call overwrites, so it is read
// back before returning.
int RunBinary(const std::string& args, std::string* stderrText = nullptr) {
  std::string errFile = Dir() + "/stderr.txt";
  std::string cmd = std::string(CREAK_BINARY) + " " + args + " >/dev/null 2>" + errFile;
  int rc = std::system(cmd.c_str());
  if (stderrText) {
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    *stderrText = ss.str();
  }
  // std::system returns a wait status, not the exit code, so the code has to be unpacked. -1
  // stands for a command that did not exit normally and matches neither the 0 nor the 2 expected
  // by the callers.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST_F(RunnerTest, BadArgumentsScenesAndScriptsExitWithStatusTwoAndAReason) {
  std::string bad = Write("bad.json", R"({"objects":[{"id":"x","components":[{"type":"Nope"}]}]})");
  std::string badScript = Write("bad.txt", "1.0 jump\n");
  std::string badServices = Write("services.json", "{\"nope\": 1}");
  std::string data = " --data-dir " + Dir() + "/data";
  struct Case {
    std::string args, mention;
  };
  // InputProbe is registered in this process, not in the binary, so options.scene could not load
  // there either. The cases that use it expect the script, the input file or the services to be
  // named as the reason, not the scene.
  const Case cases[] = {
      {"--headless --frobnicate", "unknown argument"},
      {"--headless --dt zero", "--dt"},
      {"--headless --scene " + bad + data, "unknown component type"},
      {"--headless --scene NoSuchScene" + data, "unknown scene"},
      {"--headless --scene " + options.scene + " --input " + badScript + data, "line 1"},
      {"--headless --scene " + options.scene + " --input /no/such/file" + data, "cannot open"},
      {"--headless --scene " + options.scene + " --services " + badServices + data, "nope"},
      {"--headless --screen 0x720", "--screen"},
      {"--headless --screen 2400by1080", "--screen"},
      {"--headless --safe-area-insets 10,0,10", "--safe-area-insets"},
      {"--headless --safe-area-insets 10,-1,10,0", "--safe-area-insets"},
      {"--headless --soak", "--soak needs --autopilot"},
      {"--autopilot --soak", "--soak needs --autopilot and --headless"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(RunBinary(c.args, &err), 2) << c.args;
    EXPECT_NE(err.find(c.mention), std::string::npos) << c.args << " -> " << err;
  }
  std::string plain = Write("plain.json", R"({"objects":[{"id":"x"}]})");
  // A good run must give 0, which shows that 2 is not the answer to everything. Its scene has no
  // components, so it needs no type that only this test knows.
  EXPECT_EQ(RunBinary("--headless --seconds 0.1 --scene " + plain + data), 0);
}

TEST_F(RunnerTest, WithoutADisplayAnUnwritableDataFolderIsNamedAsSuch) {
  // Tests run as root, so a directory stands where the file's temporary
  // copy would go.
  std::string data = std::filesystem::path(Dir() + "/readonly").lexically_normal().string();
  // This creates the data folder itself on the way, so the folder exists and only writing the file
  // in it fails.
  std::filesystem::create_directories(data + "/headless-play.txt.tmp");
  std::string err;
  // The binary inherits these variables through std::system. Both display variables have to go,
  // and the x11 driver is forced so that SDL does not choose one that works without a display.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);  // no display: the window cannot open
  // Without --headless this run wants a window, so two things are wrong at once: the folder and
  // the display.
  EXPECT_EQ(RunBinary("--seconds 0.1 --data-dir " + data, &err), 2);
  EXPECT_NE(err.find("data folder " + data + " is not writable"), std::string::npos) << err;
  // The folder must be the reason given; the text "cannot open" would mean that another failure
  // was reported in its place or beside it.
  EXPECT_EQ(err.find("cannot open"), std::string::npos) << err;
}

}  // namespace
