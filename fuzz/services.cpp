// Arbitrary bytes as the ad and push services settings file: reading never
// crashes, and no text value of the file (keys and ids are secrets) ever
// appears in the refusal or in a warning.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/services_config.h"
#include "platform/core/value.h"

namespace {

// Every fixed text a message may hold; a value that is part of one of
// these (or of a key of the file) could appear by coincidence.
const char* const kMessageTexts[] = {
    "services.json: not valid JSON (line , column )",
    "expected an object at the top",
    "\"simulation\": expected an object",
    "\": unknown setting",
    "\": expected a text, got a boolean an integer a number an array an object null",
    "\" is not 86 letters, digits, '-' or '_'",
    "16 hexadecimal digits 9 hexadecimal digits a GUID of the form 8-4-4-4-12 hexadecimal digits",
    "\"simulation.interstitialAdUnitA.interstitialAdUnitB.interstitialAdUnitC.rewardedAdUnitId.secondary.",
    "\": unknown ad unit",
    "expected a non-empty array of \"loaded\" or \"failed\"",
    "each outcome is \"loaded\" or \"failed\"",
    "expected a boolean expected a number >= 0 expected an array of placement names",
    "expected a finite number within the float range, got ",
    "loads showFails showSeconds failingPlacements",
    "sdkKey bannerAdUnitId secondSdkAppKey pushAppId storePageUrl"};

bool Coincidence(const std::string& value, const platform::Value& root) {
  for (const char* t : kMessageTexts)
    if (std::string_view(t).find(value) != std::string_view::npos) return true;
  // Messages name settings by their dotted path ("simulation.UNIT.NAME").
  std::vector<std::pair<const platform::Value*, std::string>> pending{{&root, ""}};
  while (!pending.empty()) {
    auto [v, path] = pending.back();
    pending.pop_back();
    if (v->IsArray())
      for (const auto& e : v->AsArray()) pending.emplace_back(&e, path);
    if (v->IsObject())
      for (const auto& [k, e] : v->AsObject()) {
        std::string named = path.empty() ? k : path + "." + k;
        if (named.find(value) != std::string::npos) return true;
        pending.emplace_back(&e, named);
      }
  }
  return false;
}

void CollectTexts(const platform::Value& root, std::vector<std::string>& out) {
  std::vector<const platform::Value*> pending{&root};
  while (!pending.empty()) {
    const platform::Value* v = pending.back();
    pending.pop_back();
    if (v->IsString() && v->AsString().size() >= 4) out.push_back(v->AsString());
    if (v->IsArray())
      for (const auto& e : v->AsArray()) pending.push_back(&e);
    if (v->IsObject())
      for (const auto& [k, e] : v->AsObject()) pending.push_back(&e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::ServicesConfig config;
  std::vector<std::string> warnings;
  platform::Status s = platform::ParseServicesConfigText(text, "services.json", config, &warnings);
  platform::Value root;
  if (!platform::Value::ParseJson(text, root).ok()) {
    // Unparsed text: the message keeps only a line and a column.
    if (s.ok() || s.message().rfind("services.json: not valid JSON", 0) != 0) __builtin_trap();
    return 0;
  }
  std::vector<std::string> texts;
  CollectTexts(root, texts);
  // Each message starts with the label, which is not the file's.
  std::vector<std::string> messages = warnings;
  if (!s.ok()) messages.push_back(s.message());
  for (std::string& m : messages)
    if (m.rfind("services.json: ", 0) == 0) m.erase(0, 15);
  for (const std::string& value : texts)
    for (const std::string& m : messages)
      if (m.find(value) != std::string::npos && !Coincidence(value, root)) __builtin_trap();
  return 0;
}
