// Reading the service settings: the shipped file, refused files, and
// identifiers of the wrong form reported without their values.

#include "platform/ads/services_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ads/ad_services.h"
#include "platform/app/assets.h"
#include "platform/storage/storage.h"
#include "scenarios/engine/ads_fixture.h"

namespace creak::testing {
namespace {

using platform::ParseServicesConfigText;
using platform::ServicesConfig;

// ASSERT stops the test at the first failed read or parse, because the checks below would
// otherwise report on default settings rather than on the shipped ones.
TEST(ServicesConfigTest, ShippedSettingsReadWithoutWarnings) {
  std::string text;
  ASSERT_TRUE(platform::Storage::ReadFile(platform::AssetPath("config/services.json"), text).ok());
  ServicesConfig c;
  std::vector<std::string> warnings;
  platform::Status s = ParseServicesConfigText(text, "services.json", c, &warnings);
  ASSERT_TRUE(s.ok()) << s.message();
  // The streamed text is evaluated when the check fails, so front() is reached only when there is
  // a warning to show.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // Only lengths are compared, so a failure prints a number and not the identifier itself.
  for (const std::string* unit : {&c.interstitialAdUnitA, &c.interstitialAdUnitB, &c.interstitialAdUnitC,
                                  &c.rewardedAdUnitId, &c.bannerAdUnitId})
    EXPECT_EQ(unit->size(), 16u);
  EXPECT_EQ(c.sdkKey.size(), 86u);
  EXPECT_FALSE(c.storePageUrl.empty());
}

// Here the warnings argument is left out, so a caller that does not want them can pass three
// arguments.
TEST(ServicesConfigTest, SimulationSettingsApplyToTheNamedUnits) {
  ServicesConfig c;
  platform::Status s = ParseServicesConfigText(R"({
      "interstitialAdUnitB": "00000000000000b2",
      "simulation": {
        "interstitialAdUnitB": { "loads": ["failed", "loaded"], "showFails": true, "showSeconds": 4 },
        "secondary": { "loads": ["failed"], "failingPlacements": ["DefaultInterstitial"] }
      } })",
                                               "t", c);
  ASSERT_TRUE(s.ok()) << s.message();
  // The simulation block names a unit by its setting, while Behaviour() looks it up by identifier.
  // The parser has to join the two: "interstitialAdUnitB" leads to "00000000000000b2", and that
  // identifier must return the behaviour given under the setting's name.
  const platform::AdUnitBehaviour& b = c.Behaviour("00000000000000b2");
  EXPECT_EQ(b.loads, Loads({"failed", "loaded"}));
  EXPECT_TRUE(b.showFails);
  EXPECT_FLOAT_EQ(b.showSeconds, 4);
  EXPECT_EQ(c.secondary.loads, Loads({"failed"}));
  EXPECT_EQ(c.secondary.failingPlacements, std::vector<std::string>{"DefaultInterstitial"});
  EXPECT_EQ(c.Behaviour("0123456789abcdef").loads, Loads({"loaded"})) << "unlisted units fill";
}

// Each row holds one file that must be refused and the text its message must contain, so that
// whoever edits the file can find the setting at fault.
TEST(ServicesConfigTest, RefusedFilesNameTheSetting) {
  struct Case {
    const char* text;
    const char* mention;
  };
  // Setting names are case-sensitive, so "sdkkey" is unknown. The banner unit is refused under
  // "simulation" even with an empty object, and "showFails" is refused for "secondary" although an
  // interstitial unit accepts it. The value 1e39 fits a double but exceeds the float maximum of
  // about 3.4e38, so it has to be caught before it turns into infinity.
  const Case cases[] = {
      {R"({ "sdkKey": 12 })", "\"sdkKey\""},
      {R"({ "sdkkey": "x" })", "\"sdkkey\": unknown setting"},
      {R"({ "simulation": { "bannerAdUnitId": {} } })", "simulation.bannerAdUnitId"},
      {R"({ "simulation": { "interstitialAdUnitA": { "loads": ["maybe"] } } })",
       "simulation.interstitialAdUnitA.loads"},
      {R"({ "simulation": { "interstitialAdUnitA": { "loads": [] } } })",
       "simulation.interstitialAdUnitA.loads"},
      {R"({ "simulation": { "rewardedAdUnitId": { "showSeconds": -1 } } })",
       "simulation.rewardedAdUnitId.showSeconds"},
      {R"({ "simulation": { "rewardedAdUnitId": { "showSeconds": 1e39 } } })",
       "simulation.rewardedAdUnitId.showSeconds"},
      {R"({ "simulation": { "secondary": { "showFails": true } } })", "simulation.secondary.showFails"},
      {R"([1, 2])", "top"},
  };
  for (const Case& c : cases) {
    ServicesConfig out;
    // A value set beforehand shows whether a refused parse wrote to the output. It must still be
    // there afterwards, so callers keep their old settings on failure.
    out.sdkKey = "kept";
    platform::Status s = ParseServicesConfigText(c.text, "file.json", out, nullptr);
    EXPECT_FALSE(s.ok()) << c.text;
    EXPECT_NE(s.message().find(c.mention), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("file.json"), std::string::npos) << s.message();
    EXPECT_EQ(out.sdkKey, "kept") << "a refused file changed the settings";
  }
}

TEST(ServicesConfigTest, MessagesNeverQuoteIdentifierValues) {
  const std::string secret = "SECRET_key_value_1234";
  struct Case {
    std::string text;
    bool ok;
  };
  // The first three rows are well-formed JSON with an identifier of the wrong form, which is
  // accepted with a warning. The fourth lacks its closing brace, and the last is complete JSON
  // refused for the unknown setting "x" after the key was read.
  const Case cases[] = {
      {R"({ "sdkKey": ")" + secret + R"(" })", true},           // wrong length: warning
      {R"({ "secondSdkAppKey": ")" + secret + R"(" })", true},  // not 9 hex digits
      {R"({ "pushAppId": ")" + secret + R"(" })", true},        // not a GUID
      {R"({ "sdkKey": ")" + secret + R"(" )", false},           // broken JSON right after the key
      {R"({ "sdkKey": ")" + secret + R"(", "x": 1 })", false},
  };
  for (const Case& c : cases) {
    ServicesConfig out;
    std::vector<std::string> warnings;
    platform::Status s = ParseServicesConfigText(c.text, "services.json", out, &warnings);
    EXPECT_EQ(s.ok(), c.ok) << s.message();
    // The number of warnings is fixed only for accepted files; a refused one may stop before or
    // after the form of the key is checked.
    if (c.ok) {
      EXPECT_EQ(warnings.size(), 1u);
    }
    // The status message and the warnings are joined so that one search covers everything the
    // parser reported.
    std::string all = s.message();
    for (const auto& w : warnings) all += "\n" + w;
    EXPECT_EQ(all.find(secret), std::string::npos) << all;
    // Searching for the first part alone also catches a shortened quote, such as an excerpt around
    // a syntax error, which the search for the whole value would miss.
    EXPECT_EQ(all.find("SECRET"), std::string::npos) << all;
  }
}

TEST(ServicesConfigTest, UnreadableFileLeavesTheServicesOff) {
  const std::string path = ::testing::TempDir() + "/creak_bad_services.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded below. The JSON stops where the value should begin.
  std::ofstream(path) << R"({ "sdkKey": )";
  AdsTestEngine t;
  AdEventRecorder events(t.engine());
  platform::Status s = t.services()->LoadConfigFile(path);
  EXPECT_FALSE(s.ok());
  EXPECT_FALSE(t.services()->configStatus().ok());
  EXPECT_TRUE(t.services()->config().sdkKey.empty());
  // A missing file is an error as well, not a silent fallback to defaults.
  EXPECT_FALSE(t.services()->LoadConfigFile(::testing::TempDir() + "/creak_no_such_services.json").ok());
  // A failure is not final: a later good load on the same services object replaces the failed
  // status.
  EXPECT_TRUE(t.services()->LoadConfigFile(platform::AssetPath("config/services.json")).ok());
  EXPECT_TRUE(t.services()->configStatus().ok());
}

}  // namespace
}  // namespace creak::testing
