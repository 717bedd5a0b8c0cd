// Arbitrary bytes as the preference file: opening never crashes, and a
// store written back reads again to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/value.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"

namespace {

// Takes the stores' log lines and keeps them off the console.
platform::Engine& QuietEngine() {
  static platform::Engine* engine = [] {
    auto* e = new platform::Engine();  // never destroyed: lives to exit
    e->SetConsoleLogging(false);
    return e;
  }();
  return *engine;
}

const std::string& Folder() {
  static const std::string folder = [] {
    // A memory file system where there is one: every save flushes.
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string f = base + "/creak-fuzz-prefs-" + std::to_string(getpid());
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = Folder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry, ec);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!platform::Storage::WriteFileAtomic(folder + "/prefs.json", text).ok()) __builtin_trap();
  platform::Preferences first(&QuietEngine());
  if (!first.Open(folder).ok()) return 0;
  if (!first.Save().ok()) __builtin_trap();
  platform::Preferences second(&QuietEngine());
  if (!second.Open(folder).ok()) __builtin_trap();
  // Every key of the file (when it parses) reads the same after the save.
  platform::Value root;
  if (!platform::Value::ParseJson(text, root).ok() || !root.IsObject()) return 0;
  for (const auto& [key, v] : root.AsObject()) {
    if (first.HasKey(key) != second.HasKey(key)) __builtin_trap();
    if (first.GetInt(key, -7) != second.GetInt(key, -7)) __builtin_trap();
    if (!SameBits(first.GetFloat(key, -7.5f), second.GetFloat(key, -7.5f))) __builtin_trap();
    if (first.GetString(key, "?") != second.GetString(key, "?")) __builtin_trap();
  }
  return 0;
}
