#include "app/play.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/autopilot_driver.h"
#include "app/input_script.h"
#include "app/runner.h"
#include "platform/render/window.h"

namespace creak {

namespace {

// No display: play the start of the game headless and leave pictures of it.
int PlayHeadlessInstead(const RunOptions& options, const std::string& why, std::ostream& out,
                        std::ostream& err) {
  platform::Storage storage;
  platform::Status s = storage.Init(options.dataDir);
  if (!s.ok()) {
    err << "creak: " << s.message() << "\n";
    return 2;
  }
  const std::string dir = storage.persistentDataPath();
  err << "creak: no display (" << why << "); playing headless instead, screenshots go to " << dir << "\n";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  RunOptions headless = options;
  headless.headless = true;
  headless.seconds = 6;
  headless.inputFile = dir + "/headless-play.txt";
  {
    std::ostringstream script;
    script << "# screenshots of a headless play (no display was found)\n";
    for (int t : {1, 3, 5}) script << t << " screenshot " << dir << "/headless-play-" << t << "s.png\n";
    platform::Status written = platform::Storage::WriteFileAtomic(headless.inputFile, script.str());
    if (!written.ok()) {
      err << "creak: the data folder " << dir << " is not writable (" << written.message() << ")\n";
      return 2;
    }
  }
  // The run's report lines are for scripts, not for a player.
  std::ostringstream quiet;
  int rc = RunHeadless(headless, quiet, err);
  (void)out;
  if (rc == 0) err << "creak: wrote " << dir << "/headless-play-1s.png, -3s.png and -5s.png\n";
  return rc;
}

}  // namespace

int Play(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  platform::WindowOptions wo;
  std::unique_ptr<platform::Window> window = platform::Window::Open(wo, error);
  if (!window) return PlayHeadlessInstead(options, error, out, err);

  platform::Engine engine;
  if (!SetupEngine(engine, options, false, true, error, window->width(), window->height())) {
    err << "creak: " << error << "\n";
    return 2;
  }
  std::string scene = options.scene.empty() ? DefaultStartScene(engine) : options.scene;
  platform::Status loaded = engine.scenes().LoadNow(scene);
  if (!loaded.ok()) {
    err << "creak: " << loaded.message() << "\n";
    return 2;
  }

  std::unique_ptr<std::ofstream> record;
  if (!options.recordFile.empty() && !(record = OpenRecording(options, err))) return 2;

  // Fixed game steps of options.dt, paced against the clock so a recording
  // replays exactly with the same --dt.
  using Clock = std::chrono::steady_clock;
  const auto step = std::chrono::duration<double>(options.dt);
  auto next = Clock::now();
  int64_t framesRun = 0;
  double lineTime = 0;
  // The bot's lines go to standard output, as headless runs print them.
  AutopilotDriver autopilot(
      engine, options,
      [&](const platform::Value& v) {
        out << "{\"t\":" << FormatTime(lineTime) << "," << v.ToJson().substr(1) << "\n";
      },
      record.get());
  while (!window->quitRequested() && !engine.app().quitRequested) {
    window->PumpEvents(engine);
    if (!engine.app().focused) {
      // In the background the game waits, as on a phone.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      next = Clock::now();
      continue;
    }
    auto now = Clock::now();
    if (now < next) std::this_thread::sleep_until(next);
    if (now - next > step * 4) next = now;  // far behind: drop the backlog
    next += std::chrono::duration_cast<Clock::duration>(step);

    // The script clock runs through pauses and shown ads, as in headless runs.
    double t = static_cast<double>(framesRun++) * options.dt;
    lineTime = t;
    // A finished bot lets go: the window stays on its last picture.
    if (!autopilot.finished()) autopilot.BeforeFrame(t, static_cast<float>(options.dt));
    if (engine.app().suspended())
      SuspendedFrame(engine, static_cast<float>(options.dt));
    else
      engine.Step(static_cast<float>(options.dt));
    autopilot.AfterFrame();
    if (record) RecordFrame(*record, t, engine.input().appliedThisFrame());
    window->Present(engine);
  }
  out.flush();
  return 0;
}

}  // namespace creak
