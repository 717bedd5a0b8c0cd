/*
 * Runs the built binary through the shell and turns what it prints into parsed JSON. RunBot waits
 * for the process to end and then reads its output file back; End and EndName search the reports
 * this leaves in the BotRun. RunBots calls RunBot on several threads, giving each run a folder of
 * its own so that output, errors and data do not mix.
 */
#include "bot_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <string>

namespace creak::testing {

const platform::Value* BotRun::End() const {
  for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
    const platform::Value* what = it->Find("autopilot");
    if (what && what->IsString() &&
        (what->AsString() == "escaped" || what->AsString() == "caught" || what->AsString() == "stuck"))
      return &*it;
  }
  return nullptr;
}

std::string BotRun::EndName() const {
  const platform::Value* end = End();
  return end ? end->Find("autopilot")->AsString() : "none";
}

BotRun RunBot(const std::string& args, const std::string& dir) {
  BotRun run;
  run.args = args;
  const std::string out = dir + "/out.jsonl";
  const std::string cmd = std::string(CREAK_BINARY) + " " + args + " > " + out + " 2> " + dir + "/err.txt";
  const int rc = std::system(cmd.c_str());
  // -1 stands for a shell that did not exit normally, say one ended by a signal.
  run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    platform::Value v;
    if (!platform::Value::ParseJson(line, v).ok()) continue;
    // Copied before the move below, which leaves v unspecified.
    if (v.Find("autopilot")) run.reports.push_back(v);
    run.lines.push_back(std::move(v));
  }
  return run;
}

std::vector<BotRun> RunBots(const std::vector<std::string>& args, const std::string& dir, int parallel) {
  std::vector<BotRun> runs(args.size());
  // Batch by batch: 5 runs with parallel 2 go as 0-1, 2-3 and 4, and a batch waits for its slowest
  // run.
  for (size_t first = 0; first < args.size(); first += static_cast<size_t>(parallel)) {
    std::vector<std::future<BotRun>> batch;
    for (size_t i = first; i < args.size() && i < first + static_cast<size_t>(parallel); ++i) {
      const std::string d = dir + "/run_" + std::to_string(i);
      std::system(("mkdir -p " + d).c_str());
      batch.push_back(
          std::async(std::launch::async, [a = args[i], d] { return RunBot(a + " --data-dir " + d, d); }));
    }
    for (size_t k = 0; k < batch.size(); ++k) runs[first + k] = batch[k].get();
  }
  return runs;
}

}  // namespace creak::testing
