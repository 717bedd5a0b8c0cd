/*
 * Turns the services JSON into a ServicesConfig in two passes: first the text settings, then the
 * simulation section, which is stored under the unit ids the first pass read. The result is built
 * in a local object and moved to the caller's only when all of it was accepted. A wrong type or an
 * unknown key is an error, while an identifier of the wrong form only adds a warning. Neither
 * message quotes the identifier itself.
 */
#include "platform/ads/services_config.h"

#include <cctype>
#include <string>

#include "platform/core/message_text.h"
#include "platform/core/number_check.h"
#include "platform/core/value.h"

namespace platform {
namespace {

bool IsHex(std::string_view s, size_t length) {
  if (s.size() != length) return false;
  // The cast is needed because isxdigit is undefined for negative values, which bytes above 127
  // become where char is signed.
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsSdkKey(std::string_view s) {
  if (s.size() != 86) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

bool IsGuid(std::string_view s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    // Dashes follow groups of 8, 4, 4 and 4 digits: index 8, then 8 + 1 + 4 = 13, 18 and 23. The
    // last 12 digits fill indexes 24 to 35.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

Status ReadText(const Value& v, const std::string& key, std::string& out) {
  // Names the type that was found but not the value, which may be a key.
  if (!v.IsString()) return Status::Error("\"" + key + "\": expected a text, got " + TypeName(v.type()));
  out = v.AsString();
  return Status::Ok();
}

// `secondary` decides which keys are known: showFails belongs to primary units, failingPlacements
// to the secondary service, and either one in the wrong place is an unknown setting. Values
// collect in `b`, so an error leaves `out` as it was.
Status ReadBehaviour(const Value& v, const std::string& key, bool secondary, AdUnitBehaviour& out) {
  if (!v.IsObject()) return Status::Error("\"simulation." + key + "\": expected an object");
  AdUnitBehaviour b;
  for (const auto& [name, item] : v.AsObject()) {
    std::string where = QuoteForMessage("simulation." + key + "." + name) + ": ";
    if (name == "loads") {
      if (!item.IsArray() || item.Size() == 0)
        return Status::Error(where + "expected a non-empty array of \"loaded\" or \"failed\"");
      // Drops the default entry, which would otherwise stay in front: ["failed"] must give
      // {false}, not {true, false}.
      b.loads.clear();
      for (const auto& o : item.AsArray()) {
        if (o.IsString() && o.AsString() == "loaded") {
          b.loads.push_back(true);
        } else if (o.IsString() && o.AsString() == "failed") {
          b.loads.push_back(false);
        } else {
          return Status::Error(where + "each outcome is \"loaded\" or \"failed\"");
        }
      }
    } else if (name == "showFails" && !secondary) {
      if (!item.IsBool()) return Status::Error(where + "expected a boolean");
      b.showFails = item.AsBool();
    } else if (name == "showSeconds") {
      if (!item.IsNumber() || item.AsNumber() < 0) return Status::Error(where + "expected a number >= 0");
      if (Status s = ReadFiniteFloat(item, b.showSeconds); !s.ok()) return Status::Error(where + s.message());
    } else if (name == "failingPlacements" && secondary) {
      if (!item.IsArray()) return Status::Error(where + "expected an array of placement names");
      for (const auto& p : item.AsArray()) {
        if (!p.IsString()) return Status::Error(where + "expected an array of placement names");
        b.failingPlacements.push_back(p.AsString());
      }
    } else {
      return Status::Error(where + "unknown setting");
    }
  }
  out = std::move(b);
  return Status::Ok();
}

/// The number that follows the first `word` in `text`, or -1.
int NumberAfter(const std::string& text, std::string_view word) {
  size_t at = text.find(word);
  if (at == std::string::npos) return -1;
  at += word.size();
  while (at < text.size() && (text[at] == ' ' || text[at] == ':')) ++at;
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
  int n = 0;
  // The limit prevents overflow: a digit is added only while n is below 10,000,000, so the result
  // is at most 99,999,999 and further digits are dropped.
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && n < 10000000)
    n = n * 10 + (text[at++] - '0');
  return n;
}

}  // namespace

const AdUnitBehaviour& ServicesConfig::Behaviour(std::string_view unitId) const {
  // Static because a reference to it is returned and must stay valid after the call.
  static const AdUnitBehaviour kDefault;
  auto it = units.find(unitId);
  return it == units.end() ? kDefault : it->second;
}

Status ParseServicesConfig(const Value& root, ServicesConfig& out, std::vector<std::string>* warnings) {
  if (!root.IsObject()) return Status::Error("expected an object at the top");
  ServicesConfig c;
  // One row per text setting: the member to fill and the check of its form. A null `valid` means
  // any text is accepted without a warning; `form` completes the warning's sentence.
  struct TextSetting {
    const char* key;
    std::string ServicesConfig::*member;
    bool (*valid)(std::string_view);
    const char* form;
  };
  static const TextSetting kTexts[] = {
      {"sdkKey", &ServicesConfig::sdkKey, IsSdkKey, "86 letters, digits, '-' or '_'"},
      {"interstitialAdUnitA", &ServicesConfig::interstitialAdUnitA,
       [](std::string_view s) { return IsHex(s, 16); }, "16 hexadecimal digits"},
      {"interstitialAdUnitB", &ServicesConfig::interstitialAdUnitB,
       [](std::string_view s) { return IsHex(s, 16); }, "16 hexadecimal digits"},
      {"interstitialAdUnitC", &ServicesConfig::interstitialAdUnitC,
       [](std::string_view s) { return IsHex(s, 16); }, "16 hexadecimal digits"},
      {"rewardedAdUnitId", &ServicesConfig::rewardedAdUnitId, [](std::string_view s) { return IsHex(s, 16); },
       "16 hexadecimal digits"},
      {"bannerAdUnitId", &ServicesConfig::bannerAdUnitId, [](std::string_view s) { return IsHex(s, 16); },
       "16 hexadecimal digits"},
      {"secondSdkAppKey", &ServicesConfig::secondSdkAppKey, [](std::string_view s) { return IsHex(s, 9); },
       "9 hexadecimal digits"},
      {"pushAppId", &ServicesConfig::pushAppId, IsGuid, "a GUID of the form 8-4-4-4-12 hexadecimal digits"},
      {"storePageUrl", &ServicesConfig::storePageUrl, nullptr, nullptr},
  };

  // Only remembered in the loop below, because the section may be met before the ids its entries
  // are stored under.
  const Value* simulation = nullptr;
  for (const auto& [name, item] : root.AsObject()) {
    if (name == "simulation") {
      if (!item.IsObject()) return Status::Error("\"simulation\": expected an object");
      simulation = &item;
      continue;
    }
    const TextSetting* setting = nullptr;
    for (const auto& t : kTexts)
      if (name == t.key) setting = &t;
    if (!setting) return Status::Error(QuoteForMessage(name) + ": unknown setting");
    Status s = ReadText(item, name, c.*(setting->member));
    if (!s.ok()) return s;
    const std::string& text = c.*(setting->member);
    // A blank setting gets no warning. A text of the wrong form is warned about, yet it stays
    // stored in `c`.
    if (setting->valid && !text.empty() && !setting->valid(text) && warnings)
      warnings->push_back("\"" + name + "\" is not " + setting->form);
  }

  if (simulation) {
    for (const auto& [name, item] : simulation->AsObject()) {
      if (name == "secondary") {
        Status s = ReadBehaviour(item, name, true, c.secondary);
        if (!s.ok()) return s;
        continue;
      }
      // Points at an id in `c`, all of which are read by now. The banner unit has no entry here,
      // so simulating it is refused as an unknown ad unit.
      const std::string* unitId = nullptr;
      if (name == "interstitialAdUnitA") unitId = &c.interstitialAdUnitA;
      if (name == "interstitialAdUnitB") unitId = &c.interstitialAdUnitB;
      if (name == "interstitialAdUnitC") unitId = &c.interstitialAdUnitC;
      if (name == "rewardedAdUnitId") unitId = &c.rewardedAdUnitId;
      if (!unitId) return Status::Error(QuoteForMessage("simulation." + name) + ": unknown ad unit");
      AdUnitBehaviour b;
      Status s = ReadBehaviour(item, name, false, b);
      if (!s.ok()) return s;
      // Stored under the id rather than the setting's name, since Behaviour looks units up by id.
      c.units[*unitId] = std::move(b);
    }
  }
  out = std::move(c);
  return Status::Ok();
}

Status ParseServicesConfigText(std::string_view text, const std::string& label, ServicesConfig& out,
                               std::vector<std::string>* warnings) {
  Value root;
  Status s = Value::ParseJson(text, root);
  if (!s.ok()) {
    // The parser's message may quote the text near the fault, and that text
    // may be a key: keep only the line and column.
    std::string where;
    if (int line = NumberAfter(s.message(), "line"); line >= 0) {
      where = " (line " + std::to_string(line);
      if (int column = NumberAfter(s.message(), "column"); column >= 0)
        where += ", column " + std::to_string(column);
      where += ")";
    }
    return Status::Error(label + ": not valid JSON" + where);
  }
  // The caller's list may already hold warnings, and only those added by this call get the label:
  // with two present before, labelling starts at index 2.
  size_t firstWarning = warnings ? warnings->size() : 0;
  s = ParseServicesConfig(root, out, warnings);
  if (!s.ok()) return Status::Error(label + ": " + s.message());
  if (warnings)
    for (size_t i = firstWarning; i < warnings->size(); ++i) (*warnings)[i] = label + ": " + (*warnings)[i];
  return Status::Ok();
}

}  // namespace platform
