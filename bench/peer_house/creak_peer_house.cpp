// creak-peer-house: plays the peer house (bench/data/peer_house.json) in
// this process, headless, the way `creak --headless` plays a scene: the
// house's boxes, the player walking its square from an input script and N
// copies of the Greybox enemy (figure, Animation, Animator, senses)
// patrolling, seeing and chasing, for the house's frames at its fixed step.
//
// Prints (one line each, then the same figures as one JSON line):
//   start-up    engine set-up, scene load and the first frame (ms; the
//               bench's own building of the scene text excluded)
//   game logic  frames per second and the cost of a frame after the first
//               (wall time, and processor time, steadier on a busy machine)
//   peak memory the whole process's peak resident set (MiB)
//
//   creak-peer-house [--enemies N] [--frames N] [--seed N] [--house FILE] [--greybox FILE]
//   creak-peer-house --write-scene FILE [--write-input FILE] [--enemies N] ...
//
// With --write-scene / --write-input it writes the scene file and the walk
// script for `creak --headless --scene FILE --input WALK --seconds S` and
// stops (bench/peer_house.sh times those runs).

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "app/runner.h"
#include "enemy/enemy.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "scenarios/peer_house.h"

#ifndef CREAK_SOURCE_DIR
#define CREAK_SOURCE_DIR "."
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Args {
  int enemies = 1;
  int frames = 0;  // 0: the house's
  uint64_t seed = 1;
  std::string house = CREAK_SOURCE_DIR "/bench/data/peer_house.json";
  std::string greybox = CREAK_SOURCE_DIR "/assets/scenes/Greybox.json";
  std::string writeScene, writeInput;
};

bool ParseArgs(int argc, char** argv, Args& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    if (i + 1 >= argc) {
      error = k + " needs a value";
      return false;
    }
    const std::string v = argv[++i];
    char* end = nullptr;
    auto number = [&](long long lo, long long hi, long long& out) {
      out = std::strtoll(v.c_str(), &end, 10);
      if (v.empty() || *end || out < lo || out > hi) {
        error = k + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
      }
      return true;
    };
    long long n = 0;
    if (k == "--enemies") {
      if (!number(0, 1000, n)) return false;
      a.enemies = static_cast<int>(n);
    } else if (k == "--frames") {
      if (!number(1, 10000000, n)) return false;
      a.frames = static_cast<int>(n);
    } else if (k == "--seed") {
      if (!number(0, 1LL << 62, n)) return false;
      a.seed = static_cast<uint64_t>(n);
    } else if (k == "--house") {
      a.house = v;
    } else if (k == "--greybox") {
      a.greybox = v;
    } else if (k == "--write-scene") {
      a.writeScene = v;
    } else if (k == "--write-input") {
      a.writeInput = v;
    } else {
      error = "unknown option " + k;
      return false;
    }
  }
  return true;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Processor time of this process in milliseconds: on a machine shared with
// other work it varies far less than wall time.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double PeakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  std::string error;
  if (!ParseArgs(argc, argv, args, error)) {
    std::cerr << "creak-peer-house: " << error << "\n";
    return 2;
  }
  std::string houseText, greyboxText;
  creak::testing::PeerHouse house;
  platform::Value greybox, scene;
  platform::Status s = platform::Storage::ReadFile(args.house, houseText);
  if (s.ok()) s = creak::testing::ParsePeerHouse(houseText, house);
  if (s.ok()) s = platform::Storage::ReadFile(args.greybox, greyboxText);
  if (s.ok()) s = platform::Value::ParseJson(greyboxText, greybox);
  if (s.ok() && args.frames > 0) house.frames = args.frames;
  if (s.ok()) s = creak::testing::PeerHouseScene(house, greybox, args.enemies, scene);
  if (!s.ok()) {
    std::cerr << "creak-peer-house: " << s.message() << "\n";
    return 2;
  }
  const std::string sceneText = scene.ToJson();
  const std::string walk = creak::testing::PeerHouseWalkScript(house);

  if (!args.writeScene.empty() || !args.writeInput.empty()) {
    if (!args.writeScene.empty()) s = platform::Storage::WriteFileAtomic(args.writeScene, sceneText + "\n");
    if (s.ok() && !args.writeInput.empty()) s = platform::Storage::WriteFileAtomic(args.writeInput, walk);
    if (!s.ok()) {
      std::cerr << "creak-peer-house: " << s.message() << "\n";
      return 2;
    }
    return 0;
  }

  std::vector<creak::ScriptEvent> script;
  if (s = creak::ParseInputScript(walk, script); !s.ok()) {
    std::cerr << "creak-peer-house: " << s.message() << "\n";
    return 2;
  }
  char dataTemplate[] = "/tmp/creak-peer-house-XXXXXX";
  if (!mkdtemp(dataTemplate)) {
    std::cerr << "creak-peer-house: cannot make a data folder\n";
    return 2;
  }
  const std::string dataDir = dataTemplate;

  int reports = 0;
  int seeing = 0, chasing = 0;
  platform::Vec3 playerAt;
  Clock::time_point start, firstFrame, end;
  double cpuStart = 0, cpuFirstFrame = 0, cpuEnd = 0;
  {
    start = Clock::now();
    cpuStart = CpuMs();
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    engine.reports().Subscribe([&](const platform::Value&) { ++reports; });
    creak::RunOptions options;
    options.headless = true;
    options.seed = args.seed;
    options.dataDir = dataDir;
    options.dt = house.dt;
    if (!creak::SetupEngine(engine, options, true, false, error)) {
      std::cerr << "creak-peer-house: " << error << "\n";
      return 2;
    }
    s = engine.scenes().LoadFromText(sceneText, "peer_house");
    if (!s.ok()) {
      std::cerr << "creak-peer-house: " << s.message() << "\n";
      return 2;
    }
    // As the runner feeds a script: the events due by a frame act before it.
    constexpr double kEps = 1e-4;
    size_t next = 0;
    const float dt = static_cast<float>(house.dt);
    for (int frame = 0; frame < house.frames; ++frame) {
      const double t = frame * house.dt;
      while (next < script.size() && script[next].time <= t + kEps)
        engine.input().Queue(script[next++].input);
      engine.Step(dt);
      if (frame == 0) {
        firstFrame = Clock::now();
        cpuFirstFrame = CpuMs();
      }
    }
    end = Clock::now();
    cpuEnd = CpuMs();
    for (creak::Enemy* e : engine.FindObjectsOfType<creak::Enemy>()) {
      seeing += e->seePlayer ? 1 : 0;
      chasing += e->chasePlayer ? 1 : 0;
    }
    if (platform::GameObject* p = engine.FindById("player")) playerAt = p->transform().position();
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);

  const double startupMs = Ms(firstFrame - start);
  const double loopMs = Ms(end - firstFrame);
  const int later = house.frames - 1;
  const double frameUs = later > 0 ? loopMs * 1000.0 / later : 0;
  const double fps = loopMs > 0 ? later / (loopMs / 1000.0) : 0;
  const double frameCpuUs = later > 0 ? (cpuEnd - cpuFirstFrame) * 1000.0 / later : 0;
  const double startupCpuMs = cpuFirstFrame - cpuStart;
  const double peak = PeakMiB();
  std::printf("peer house: %d enemies, %d frames of %.6f s\n", args.enemies, house.frames, house.dt);
  std::printf("start-up to first frame: %.2f ms (%.2f ms of processor time)\n", startupMs, startupCpuMs);
  std::printf(
      "game logic: %.0f frames/s, %.2f us a frame (%.2f us of processor time; %d frames in %.1f ms)\n", fps,
      frameUs, frameCpuUs, later, loopMs);
  std::printf("peak memory: %.1f MiB\n", peak);
  std::printf("at the end: %d seeing, %d chasing, player at (%.2f, %.2f, %.2f), %d report lines\n", seeing,
              chasing, playerAt.x, playerAt.y, playerAt.z, reports);
  std::printf(
      "{\"enemies\":%d,\"frames\":%d,\"startup_ms\":%.3f,\"startup_cpu_ms\":%.3f,\"frame_us\":%.3f,"
      "\"frame_cpu_us\":%.3f,\"fps\":%.1f,\"peak_mib\":%.2f,\"seeing\":%d,\"chasing\":%d}\n",
      args.enemies, house.frames, startupMs, startupCpuMs, frameUs, frameCpuUs, fps, peak, seeing, chasing);
  return 0;
}
