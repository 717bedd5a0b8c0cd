#pragma once
// Shared by the drawing tests and the runner's window tests: an engine with
// the platform installed at a chosen screen size, offscreen pictures, and
// pixel helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "scenarios/engine/test_engine.h"

namespace creak::testing {

/// Pictures are drawn without a display.
inline void UseOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  float Luma(int x, int y) const {
    const uint8_t* p = At(x, y);
    return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
  }
  float MeanLuma(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += Luma(x, y);
    return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
  }
};

/// An engine with every type registered and the platform installed headless
/// with a `width` x `height` screen.
inline std::unique_ptr<platform::Engine> MakeDrawingEngine(int width = 320, int height = 180) {
  UseOffscreenVideo();
  RegisterAllTypes();
  auto engine = std::make_unique<platform::Engine>();
  platform::PlatformOptions options;
  options.headless = true;
  options.drawing = true;
  options.width = width;
  options.height = height;
  platform::InstallPlatform(*engine, options);
  engine->app().SetHeadless(true);
  return engine;
}

/// Why no GL ES 3.0 context can be made on this machine, or empty when one can.
inline const std::string& NoContextReason() {
  static const std::string reason = [] {
    UseOffscreenVideo();
    platform::Engine engine;
    platform::PlatformOptions options;
    platform::Renderer renderer(options);
    std::vector<uint8_t> px;
    platform::Status s = renderer.RenderImage(engine, 1, 1, px);
    return s.ok() ? std::string() : s.message();
  }();
  return reason;
}

/// True when this process has a GL driver loaded: an EGL vendor library or
/// a Mesa driver is mapped. Once loaded it stays for the process's life, so
/// a drawing test earlier in the same process leaves it (ctest runs each
/// test in a process of its own).
inline bool GlDriverLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    for (const char* driver : {"libEGL_", "_dri.so", "libgallium"})
      if (line.find(driver) != std::string::npos) return true;
  return false;
}

#define SKIP_WITHOUT_GL()                                                                       \
  do {                                                                                          \
    if (!::creak::testing::NoContextReason().empty())                                           \
      GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << ::creak::testing::NoContextReason(); \
  } while (0)

inline Picture Draw(platform::Engine& engine, int width, int height) {
  Picture pic;
  pic.width = width;
  pic.height = height;
  platform::Status s = platform::Renderer::Of(engine)->RenderImage(engine, width, height, pic.rgba);
  EXPECT_TRUE(s.ok()) << s.message();
  if (!s.ok()) pic.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  return pic;
}

}  // namespace creak::testing
