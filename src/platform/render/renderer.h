#pragma once
// The drawing subsystem (OpenGL ES 3.0 behind this header).
//
// Each frame, after LateUpdate, it draws into the open window (if any):
// every enabled Camera from the lowest depth up, each showing the enabled
// MeshRenderers on its culling layers lit by up to kMaxLights Lights, with
// the scene's ambient light and fog; then the debug overlay when on, then
// the UI's quads. Headless runs draw no frames; pictures are made on demand
// (RenderImage, SaveScreenshot) in an offscreen context created at first use.
//
// Backends (RenderBackend, chosen when the renderer is made):
//   OpenGlEs  as above: the window's context, or the offscreen one (EGL,
//             made at the first picture; the GL driver loads then)
//   Null      draws nothing and refuses every picture with a reason; no GL
//             driver, EGL display or SDL video is ever started. Headless
//             engines installed without drawing get it. Components still
//             register, so the counts and the screen size read the same.
//
// Scene settings read each frame (scene file "settings"):
//   "ambient"   [r, g, b], default [0.1, 0.1, 0.1]
//   "fog"       exponential fog density per metre, default 0 (none):
//               a surface d metres away keeps exp(-fog * d) of its colour
//   "fogColor"  [r, g, b], default [0.01, 0.01, 0.015]; also the clear colour
//
// Shadows: the lights with Light.shadows among the main camera's (the
// first drawn) draw depth maps before the cameras draw (light.h for which
// and how many); every camera's lighting reads them. SetShadows(false)
// leaves them out (the lights then light as if nothing stood in the way).
//
// Debug overlay, toggled by the key "f3" (or SetDebugOverlay): collider
// outlines and the navigation mesh from every subsystem that is a
// DebugLineSource, and a frame-time readout.
//
// While the app is suspended (Application::suspended) the frame is a dark
// placeholder with Application::suspendedLabel and the close box of
// Application::SuspendedCloseBox instead of the scene.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/status.h"
#include "platform/core/subsystem.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

class Camera;
class Engine;
class Light;
class MeshRenderer;
struct PlatformOptions;
namespace render_detail {
struct Mat4;
struct ShadowPlan;
}  // namespace render_detail

enum class RenderBackend { OpenGlEs, Null };

class Renderer : public Subsystem {
 public:
  explicit Renderer(const PlatformOptions& options, RenderBackend backend = RenderBackend::OpenGlEs);
  ~Renderer() override;

  /// The renderer of `engine`, or null when drawing is not installed.
  static Renderer* Of(const Engine& engine);

  RenderBackend backend() const { return backend_; }

  void OnInput(Engine& engine) override;
  void Draw(Engine& engine) override;

  /// Draws the current state of `engine` into `rgba` (width * height * 4
  /// bytes, top row first). Uses the window's context when a window is
  /// open, else an offscreen one. Fails with the reason when no GL ES 3.0
  /// context can be had or the size is out of the GPU's range.
  Status RenderImage(Engine& engine, int width, int height, std::vector<uint8_t>& rgba);
  /// Writes a PNG of the screen at superSize times the screen size
  /// (superSize < 1 reads as 1). Installed as the Application's screenshot
  /// handler.
  Status SaveScreenshot(Engine& engine, const std::string& path, int superSize);
  /// Draws a frame into the open window's back buffer (the window's Present
  /// uses it while the app is suspended); nothing without a window.
  void DrawToWindow(Engine& engine);

  /// A picture of the level from a placed viewpoint: writes a PNG of the
  /// screen's size drawn by the main camera (the lowest depth; its field of
  /// view, clip planes and culling layers) from `position` and `rotation`
  /// instead of its own object's. The other cameras, the UI and the debug
  /// overlay are left out. Fails without an enabled camera, and as
  /// SaveScreenshot does.
  Status SaveScreenshotFrom(Engine& engine, const std::string& path, Vec3 position, Quat rotation);
  /// The same view drawn into `rgba` as RenderImage does.
  Status RenderImageFrom(Engine& engine, int width, int height, Vec3 position, Quat rotation,
                         std::vector<uint8_t>& rgba);

  /// For benchmarks: draws one frame offscreen without reading it back, and
  /// waits for the GPU to finish earlier work.
  Status SubmitOffscreenFrame(Engine& engine, int width, int height);
  void FinishGpu();

  /// The screen in pixels: the window's drawable size, or the headless size
  /// from the platform options.
  int screenWidth() const;
  int screenHeight() const;

  /// The player's brightness setting: multiplies the scene's final colour
  /// (the UI is not affected). Clamped to 0.25..4 on every write; a value
  /// that is not a number reads as 1.
  float brightness() const { return brightness_; }
  void SetBrightness(float multiplier);
  bool shadows() const { return shadows_; }
  void SetShadows(bool on) { shadows_ = on; }
  /// The next frame draws every shadow layer afresh, also those whose light
  /// and casters stood still (benchmarks: the cost of a frame where all
  /// of them move).
  void ForgetShadowMaps();

  bool debugOverlay() const { return debugOverlay_; }
  void SetDebugOverlay(bool on) { debugOverlay_ = on; }

  struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;               // mesh instances drawn, over all cameras
    int lights = 0;                  // lights used by the first camera
    int shadowLayers = 0;            // depth-map layers in use (a spot light 1, a point light 6)
    int shadowMaps = 0;              // of which drawn this frame (the others stood still)
    double shadowMilliseconds = 0;   // time spent submitting the shadow pass, GL calls included
    double cpuMilliseconds = 0;      // time spent submitting the frame, GL calls included
    double prepareMilliseconds = 0;  // of which gathering, culling and batching (no GL)
  };
  const FrameStats& lastFrame() const { return stats_; }

  // ---- used by the components (OnEnable / OnDisable) ----
  void Register(MeshRenderer& c);
  void Unregister(MeshRenderer& c);
  void Register(Camera& c);
  void Unregister(Camera& c);
  void Register(Light& c);
  void Unregister(Light& c);

 private:
  struct Gpu;
  Status EnsureContext(bool offscreen);
  void RenderFrame(Engine& engine, int width, int height);
  void DrawScene(Engine& engine, int width, int height);
  // The depth maps `plan` asks for, of the meshes that cast shadows on
  // `mainCamera`'s layers; false (and nothing drawn) when the GPU cannot
  // hold them.
  bool DrawShadowMaps(const render_detail::ShadowPlan& plan, const Camera& mainCamera);
  // The UI, then the debug overlay: its lines as `firstViewProj` sees them
  // (none when no camera drew) and the frame readout.
  void DrawOverlays(Engine& engine, int width, int height, const render_detail::Mat4* firstViewProj);
  void DrawSuspended(Engine& engine, int width, int height);

  template <class T>
  void AddTo(std::vector<T*>& list, T& c);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, T& c, bool keepOrder);

  RenderBackend backend_;
  int headlessWidth_, headlessHeight_;
  bool debugOverlay_ = false;
  float brightness_ = 1;
  bool shadows_ = true;
  struct ViewPose {
    Vec3 position;
    Quat rotation;
  };
  const ViewPose* viewOverride_ = nullptr;  // set during SaveScreenshotFrom only
  FrameStats stats_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::unique_ptr<Gpu> gpu_;
  double lastDrawSeconds_ = -1;
  bool toldDrawingStopped_ = false;  // the window's drawing failure is logged once per renderer
  float frameMilliseconds_ = 0;      // wall-clock time between window frames (readout only)
  double lastDrawCpuMs_ = 0;
};

}  // namespace platform
