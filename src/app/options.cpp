/*
 * Reads the command line from left to right into RunOptions, so a repeated option keeps its last
 * value. Options with a value take the next argument and check its form and range at once where
 * there is something to check. The first fault ends parsing with a message, and `out` may then be
 * partly filled. The rule that ties --soak to other options is checked after the loop, so their
 * order does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/number_check.h"

namespace creak {

namespace {
bool ParseFloat(std::string_view s, float& out) {
  std::optional<float> f = platform::ParseFiniteFloat(s);
  if (f) out = *f;
  return f.has_value();
}
// Refuses trailing characters, and the infinities and NaN that from_chars accepts, so the range
// test on --dt sees only finite values.
bool ParseDouble(std::string_view s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
// from_chars reads no minus sign for an unsigned type, so "-1" fails instead of wrapping round; so
// does a value beyond 64 bits.
bool ParseU64(std::string_view s, uint64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// "A,B,C,D": four numbers of at least 0.
bool ParseInsets(std::string_view s, platform::SafeAreaInsets& out) {
  float v[4];
  for (int k = 0; k < 4; ++k) {
    // The first three numbers end at a comma and the last takes all that remains: "0,44,0,34" is
    // cut into 0, 44, 0 and 34.
    size_t comma = k < 3 ? s.find(',') : s.size();
    if (comma == std::string_view::npos || !ParseFloat(s.substr(0, comma), v[k]) || v[k] < 0) return false;
    s = k < 3 ? s.substr(comma + 1) : std::string_view{};
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}
}  // namespace

const char* UsageText() {
  return "usage: creak [--headless] [--draw] [--scene NAME|PATH] [--seconds S] [--dt S] [--seed N]\n"
         "             [--data-dir DIR] [--offline] [--input FILE] [--record FILE] [--services FILE]\n"
         "             [--screen WxH] [--safe-area-insets LEFT,TOP,RIGHT,BOTTOM]\n"
         "             [--autopilot [--soak]] [--no-enemy]\n"
         "       creak --component-reference   (docs/components.md on standard output)\n"
         "       creak --bake-navmesh DIR [--scene NAME|PATH]\n"
         "             (the scenes' navigation meshes into DIR, as the build does; or that scene's)\n";
}

bool ParseOptions(int argc, char** argv, RunOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      // Takes the next argument whatever it looks like: in `--scene --draw` the scene becomes
      // "--draw". Moving i on keeps the loop from reading it as an option.
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--draw") {
      out.draw = true;
    } else if (a == "--offline") {
      out.offline = true;
    } else if (a == "--autopilot") {
      out.autopilot = true;
    } else if (a == "--no-enemy") {
      out.noEnemy = true;
    } else if (a == "--soak") {
      out.soak = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad argument after --help is still an error.
      out.help = true;
    } else if (a == "--component-reference") {
      out.componentReference = true;
    } else if (a == "--bake-navmesh") {
      if (!value(v)) return false;
      out.bakeNavMeshDir = v;
    } else if (a == "--dt") {
      if (!value(v)) return false;
      // A step of 0 would make RunHeadless divide by zero when it works out its tick limit.
      if (!ParseDouble(v, out.dt) || out.dt <= 0 || out.dt > 1) {
        error = "--dt takes seconds per frame, above 0 and at most 1";
        return false;
      }
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      // With 0 seconds a headless run at the default --dt still runs one frame, at time 0.
      if (!ParseFloat(v, out.seconds) || out.seconds < 0) {
        error = "--seconds takes a number of seconds, 0 or more";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ParseU64(v, out.seed)) {
        error = "--seed takes a whole number";
        return false;
      }
    } else if (a == "--scene") {
      if (!value(v)) return false;
      out.scene = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      out.dataDir = v;
    } else if (a == "--input") {
      if (!value(v)) return false;
      out.inputFile = v;
    } else if (a == "--record") {
      if (!value(v)) return false;
      out.recordFile = v;
    } else if (a == "--services") {
      if (!value(v)) return false;
      out.servicesFile = v;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      uint64_t w = 0, h = 0;
      // For "1280x720" x is 4, giving "1280" and "720". A second x, as in "1x2x3", leaves "2x3",
      // which is no whole number.
      size_t x = v.find('x');
      if (x == std::string_view::npos || !ParseU64(v.substr(0, x), w) || !ParseU64(v.substr(x + 1), h) ||
          w < 1 || h < 1 || w > 16384 || h > 16384) {
        error = "--screen takes WIDTHxHEIGHT in pixels, 1 to 16384 each";
        return false;
      }
      // Both fit an int: the test above caps them at 16384.
      out.screenWidth = static_cast<int>(w);
      out.screenHeight = static_cast<int>(h);
    } else if (a == "--safe-area-insets") {
      if (!value(v)) return false;
      if (!ParseInsets(v, out.safeAreaInsets)) {
        error = "--safe-area-insets takes LEFT,TOP,RIGHT,BOTTOM pixels, 0 or more each";
        return false;
      }
    } else {
      error = "unknown argument " + std::string(a);
      return false;
    }
  }
  if (out.soak && !(out.autopilot && out.headless)) {
    error = "--soak needs --autopilot and --headless";
    return false;
  }
  return true;
}

}  // namespace creak
