// The Renderer itself: the components it draws, the screen size, the
// context it draws in (the window's or the offscreen one), frames into the
// window and pictures read back. The GL objects are in gpu_resources.cpp,
// the passes in scene_pass.cpp and overlay_pass.cpp.

#include "platform/render/renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/app/platform_options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gpu_resources_internal.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/offscreen_context_internal.h"
#include "platform/render/window_surface_internal.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

using render_detail::OffscreenSurface;
using render_detail::SharedOffscreen;

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

// Makes no GL call; the GPU state is created by the first EnsureContext. Sizes below 1 are raised
// to 1 so that the headless screen is never empty.
Renderer::Renderer(const PlatformOptions& options, RenderBackend backend)
    : backend_(backend),
      headlessWidth_(std::max(1, options.width)),
      headlessHeight_(std::max(1, options.height)) {}

// Components may outlive the renderer, so their back pointers are cleared before anything else,
// even when no GL objects were ever made.
Renderer::~Renderer() {
  for (auto* m : meshes_) m->renderer_ = nullptr, m->slot_ = -1;
  for (auto* c : cameras_) c->renderer_ = nullptr, c->slot_ = -1;
  for (auto* l : lights_) l->renderer_ = nullptr, l->slot_ = -1;
  if (!gpu_ || !gpu_->initialised) return;
  auto& win = render_detail::ActiveWindow();
  OffscreenSurface& off = SharedOffscreen();
  // GL object names mean something only in the context that made them, so that context must be
  // current for Release. The window's context is then made current again for whoever draws next.
  if (off.context && gpu_->context == off.context) {
    SDL_GL_MakeCurrent(off.window, off.context);
    gpu_->Release();
    if (win.window) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(win.window), win.context);
  } else if (win.window && gpu_->context == win.context && gpu_->windowGeneration == win.generation) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(win.window), win.context);
    gpu_->Release();
  }
}

Renderer* Renderer::Of(const Engine& engine) { return engine.Get<Renderer>(); }

void Renderer::SetBrightness(float multiplier) {
  // NaN is tested first because it fails every comparison and would pass through the clamp.
  brightness_ = std::isnan(multiplier) ? 1.0f : std::clamp(multiplier, 0.25f, 4.0f);
}

template <class T>
void Renderer::AddTo(std::vector<T*>& list, T& c) {
  // Registering twice does nothing. A component held by another renderer leaves that one first, so
  // it is never in two lists, and its slot always refers to the list of `renderer_`.
  if (c.renderer_ == this) return;
  if (c.renderer_) c.renderer_->Unregister(c);
  c.renderer_ = this;
  c.slot_ = static_cast<int>(list.size());
  list.push_back(&c);
}

template <class T>
void Renderer::RemoveFrom(std::vector<T*>& list, T& c, bool keepOrder) {
  // A slot of -1 becomes a huge unsigned value and fails the size test below, so removing an
  // unregistered component changes no list.
  auto slot = static_cast<size_t>(c.slot_);
  c.renderer_ = nullptr;
  c.slot_ = -1;
  if (slot >= list.size() || list[slot] != &c) return;
  if (keepOrder) {
    list.erase(list.begin() + static_cast<long>(slot));
    // Everything behind the gap has moved down by one, so the stored slots must follow.
    for (size_t i = slot; i < list.size(); ++i) list[i]->slot_ = static_cast<int>(i);
  } else {
    // Constant-time removal that gives up order: taking slot 1 from A, B, C, D leaves A, D, C, and
    // D's slot becomes 1.
    list[slot] = list.back();
    list[slot]->slot_ = static_cast<int>(slot);
    list.pop_back();
  }
}

void Renderer::Register(MeshRenderer& c) { AddTo(meshes_, c); }
// Meshes take the quick, unordered removal; cameras and lights below keep their registration
// order.
void Renderer::Unregister(MeshRenderer& c) { RemoveFrom(meshes_, c, false); }
void Renderer::Register(Camera& c) { AddTo(cameras_, c); }
void Renderer::Unregister(Camera& c) { RemoveFrom(cameras_, c, true); }
void Renderer::Register(Light& c) { AddTo(lights_, c); }
void Renderer::Unregister(Light& c) { RemoveFrom(lights_, c, true); }

int Renderer::screenWidth() const {
  auto& win = render_detail::ActiveWindow();
  if (win.window) {
    int w = 0, h = 0;
    // Asks for the drawable size in pixels, which can exceed the window's nominal size on
    // high-density displays. A width of 0 falls back to the headless size.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(win.window), &w, &h);
    if (w > 0) return w;
  }
  return headlessWidth_;
}

int Renderer::screenHeight() const {
  auto& win = render_detail::ActiveWindow();
  if (win.window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(win.window), &w, &h);
    if (h > 0) return h;
  }
  return headlessHeight_;
}

// Makes a context current and the GPU objects valid in it; every drawing path calls this first. An
// open window always wins over the offscreen context, which is used only when the caller allows
// it.
Status Renderer::EnsureContext(bool allowOffscreen) {
  if (backend_ == RenderBackend::Null) return Status::Error("nothing is drawn in this headless run");
  if (!gpu_) gpu_ = std::make_unique<Gpu>();
  Gpu& g = *gpu_;
  auto& win = render_detail::ActiveWindow();
  void* context = nullptr;
  if (win.window) {
    if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(win.window), win.context) != 0)
      return Status::Error(std::string("cannot use the window's GL context: ") + SDL_GetError());
    context = win.context;
  } else {
    if (!allowOffscreen) return Status::Error("no window is open");
    OffscreenSurface& off = SharedOffscreen();
    if (!off.context) return Status::Error(off.error);
    if (SDL_GL_MakeCurrent(off.window, off.context) != 0)
      return Status::Error(std::string("cannot use the offscreen GL context: ") + SDL_GetError());
    context = off.context;
  }
  // Offscreen counts as generation -1. Comparing generations as well as pointers catches a window
  // that was reopened with a context at the same address.
  int generation = win.window ? win.generation : -1;
  if (g.initialised && (g.context != context || g.windowGeneration != generation)) {
    // The objects belong to another context: the offscreen one (free them
    // there) or a window that has closed (they went with it). Start afresh.
    OffscreenSurface& off = SharedOffscreen();
    if (off.context && g.context == off.context) {
      SDL_GL_MakeCurrent(off.window, off.context);
      g.Release();
      if (win.window)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(win.window), win.context);
      else
        SDL_GL_MakeCurrent(off.window, off.context);
    }
    // Names and sizes recorded for the old context mean nothing in the new one, so they are
    // dropped before Init runs below.
    g.initialised = false;
    g.fbo = g.fboColor = g.fboDepth = 0;
    g.fboWidth = g.fboHeight = 0;
    g.atlasVersion = -1;
  }
  if (!g.initialised) {
    g.context = context;
    g.windowGeneration = generation;
    Status s = g.Init();
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

void Renderer::OnInput(Engine& engine) {
  if (engine.input().GetKeyDown("f3")) debugOverlay_ = !debugOverlay_;
}

void Renderer::Draw(Engine& engine) { DrawToWindow(engine); }

void Renderer::DrawToWindow(Engine& engine) {
  auto& win = render_detail::ActiveWindow();
  if (!win.window) return;
  double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  // Measured from the start of one window frame to the next, so it includes everything done
  // between them. A negative `lastDrawSeconds_` means there is no earlier frame to measure from.
  if (lastDrawSeconds_ >= 0) frameMilliseconds_ = static_cast<float>((now - lastDrawSeconds_) * 1000.0);
  lastDrawSeconds_ = now;
  Status s = EnsureContext(false);
  if (!s.ok()) {
    // The flag keeps a lasting failure from logging the same line every frame.
    if (!toldDrawingStopped_) Log(engine, "Drawing stopped: " + s.message());
    toldDrawingStopped_ = true;
    return;
  }
  // Framebuffer 0 is the window's own; a capture may have left another one bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  RenderFrame(engine, screenWidth(), screenHeight());
  win.frameDrawn = true;
}

Status Renderer::RenderImage(Engine& engine, int width, int height, std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return Status::Error("a picture needs a positive size");
  Status s = EnsureContext(true);
  if (!s.ok()) return s;
  s = gpu_->EnsureFbo(width, height);
  if (!s.ok()) return s;
  RenderFrame(engine, width, height);
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Waits until the GPU has finished the picture, so `rgba` is complete on return.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL rows run bottom-up.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
  // and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &rgba[static_cast<size_t>(y) * row];
    uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return Status::Ok();
}

Status Renderer::SaveScreenshot(Engine& engine, const std::string& path, int superSize) {
  int s = std::max(1, superSize);
  // Multiplied in 64 bits so that a large factor cannot overflow before the limit is tested: 1920
  // x 40 = 76800 is refused. Factors below 1 count as 1.
  int64_t wide = static_cast<int64_t>(screenWidth()) * s, high = static_cast<int64_t>(screenHeight()) * s;
  if (wide > 65536 || high > 65536)
    return Status::Error("screenshot " + path + ": " + std::to_string(superSize) +
                         " times the screen is too large");
  int w = static_cast<int>(wide), h = static_cast<int>(high);
  std::vector<uint8_t> rgba;
  Status st = RenderImage(engine, w, h, rgba);
  if (!st.ok()) return Status::Error("screenshot " + path + ": " + st.message());
  // Alpha is dropped, so whatever blending left in that channel cannot make the PNG see-through.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3))
    return Status::Error("cannot write screenshot " + path);
  return Status::Ok();
}

Status Renderer::RenderImageFrom(Engine& engine, int width, int height, Vec3 position, Quat rotation,
                                 std::vector<uint8_t>& rgba) {
  if (cameras_.empty()) return Status::Error("no camera to draw the view with");
  ViewPose pose{position, rotation};
  // Points at a local, so it must be cleared before returning; it is reset after success and
  // failure alike.
  viewOverride_ = &pose;
  Status s = RenderImage(engine, width, height, rgba);
  viewOverride_ = nullptr;
  return s;
}

Status Renderer::SaveScreenshotFrom(Engine& engine, const std::string& path, Vec3 position, Quat rotation) {
  // Checked here as well so that the message names the file, and before any context is made.
  if (cameras_.empty()) return Status::Error("screenshot " + path + ": no camera to draw the view with");
  ViewPose pose{position, rotation};
  viewOverride_ = &pose;
  Status s = SaveScreenshot(engine, path, 1);
  viewOverride_ = nullptr;
  return s;
}

Status Renderer::SubmitOffscreenFrame(Engine& engine, int width, int height) {
  Status s = EnsureContext(true);
  if (!s.ok()) return s;
  s = gpu_->EnsureFbo(width, height);
  if (!s.ok()) return s;
  RenderFrame(engine, width, height);
  // Hands the commands to the driver without waiting or reading back; FinishGpu is the call that
  // waits.
  glFlush();
  return Status::Ok();
}

void Renderer::ForgetShadowMaps() {
  // Clears only the keys kept per shadow layer and frees no GL object, so it needs no current
  // context. Before the first EnsureContext there is nothing to clear.
  if (gpu_) std::fill(std::begin(gpu_->shadowLayerKey), std::end(gpu_->shadowLayerKey), 0);
}

void Renderer::FinishGpu() {
  // Blocks until the GPU has done all work issued in the current context. It does not choose a
  // context itself, so it must follow drawing in the one of interest.
  if (gpu_ && gpu_->initialised) glFinish();
}

// Window frames and captures both come through here. The caller must already have the context
// current and the target framebuffer bound.
void Renderer::RenderFrame(Engine& engine, int width, int height) {
  auto start = Clock::now();
  stats_ = {};
  glViewport(0, 0, width, height);
  if (engine.app().suspended())
    DrawSuspended(engine, width, height);
  else
    DrawScene(engine, width, height);
  // Covers the time spent issuing commands, not the GPU's work on them, which may still be
  // running.
  stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  lastDrawCpuMs_ = stats_.cpuMilliseconds;
}

}  // namespace platform
