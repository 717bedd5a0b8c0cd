/*
 * Opens the SDL window with its GL context, turns SDL's events into the engine's input and swaps
 * the drawn frame onto the screen. Open publishes the window and context through ActiveWindow(),
 * where the renderer finds them, and the destructor withdraws them. In a frame PumpEvents comes
 * first: it applies the cursor state, translates the events through devices_ and passes on the
 * drawable size. Present comes last and swaps only when the shared frameDrawn flag says that
 * something was drawn.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/window_surface_internal.h"
#include "platform/ui/ui_system.h"

namespace platform {

// Keeps SDL's types out of the header. Pads are keyed by joystick instance id, since that is what
// a removal event carries.
struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gamepads = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
};

namespace {

// "Left Shift" -> "left_shift".
std::string KeyWord(const char* name) {
  // A null name gives an empty word.
  std::string s = name ? name : "";
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which the
  // bytes of a non-ASCII key name can be where char is signed.
  for (char& c : s) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Names the face buttons by where they sit, not by their letter: SDL's A is the lower one, so
// South. Shoulder, stick and guide buttons all become Other.
PadButton ToPadButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::Other;
  }
}

// False for an axis without a PadAxis, such as the triggers; `out` is then left alone and
// PumpEvents drops the event.
bool ToPadAxis(Uint8 a, PadAxis& out) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = PadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = PadAxis::LeftY;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = PadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = PadAxis::RightY;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Makes its checks from cheap to costly: an open window, then the display, then the window and its
// context. A null result comes with the reason in `error`.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  auto& surface = render_detail::ActiveWindow();
  if (surface.window) {
    error = "a window is already open";
    return nullptr;
  }
#if defined(__linux__) && !defined(__ANDROID__)
  // Nothing to show a window on: say so at once rather than let every video
  // driver try (and print its own complaints).
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::filesystem::exists("/dev/dri")) {
    error = "no display could be opened (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
#endif
  // Touches arrive as fingers only, the mouse as the mouse only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display could be opened: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // These two drivers show nothing on screen, so they count as success only when the environment
  // asked for them.
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  // Searched, not compared, so that a list such as "x11,offscreen" also counts as asking for
  // offscreen.
  if (invisible && !(asked && std::strstr(asked, driver))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display could be opened (no X11 or Wayland display found)";
    return nullptr;
  }

  std::unique_ptr<Window> w(new Window());
  w->sdl_ = std::make_unique<Sdl>();
  w->offscreen_ = invisible;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both; the reset drops what earlier code may have left.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A width or height of zero or less becomes 1.
  w->sdl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, options.width), std::max(1, options.height), flags);
  if (!w->sdl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
  if (!w->sdl_->context) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(w->sdl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The swap interval belongs to the current context, so the context is made current first.
  SDL_GL_MakeCurrent(w->sdl_->window, w->sdl_->context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  w->fullscreen_ = options.fullscreen;
  // Gamepads are optional: without the subsystem the keyboard still plays.
  w->sdl_->gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  // Published once window and context both exist. The check at the top of Open reads this same
  // field to refuse a second window.
  surface.window = w->sdl_->window;
  surface.context = w->sdl_->context;
  surface.frameDrawn = false;
  ++surface.generation;
  return w;
}

// Takes things down in reverse: pads before the controller subsystem, the context released before
// it is deleted, then the window, and video last. SDL counts subsystem starts, so each quit here
// pairs with a start in Open.
Window::~Window() {
  auto& surface = render_detail::ActiveWindow();
  for (auto& [id, pad] : sdl_->pads) SDL_GameControllerClose(pad);
  if (sdl_->gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // SDL keeps the cursor state for the whole process, while a new Window assumes a free and
  // visible cursor; both are put back so that the two agree.
  if (cursorLocked_) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (!cursorVisible_) SDL_ShowCursor(SDL_ENABLE);
  SDL_GL_MakeCurrent(nullptr, nullptr);
  SDL_GL_DeleteContext(sdl_->context);
  SDL_DestroyWindow(sdl_->window);
  // Lets a later Open succeed. The generation stays as it is, so it goes on counting across
  // windows.
  surface.window = nullptr;
  surface.context = nullptr;
  surface.frameDrawn = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  return h;
}

// The flag flips only when SDL reports success (0), so after a failed switch it still tells the
// window's real state.
void Window::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(sdl_->window, fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
    fullscreen_ = !fullscreen_;
}

// Settles the cursor and the scale first, since the events below depend on them, then drains SDL's
// queue into `out` and queues the results on the engine's input in one go at the end.
void Window::PumpEvents(Engine& engine) {
  Application& app = engine.app();
  // A shown ad frees the pointer (so its close box can be clicked) and the
  // game's lock comes back once it closes.
  if (app.pointerCaptured() != cursorLocked_) {
    cursorLocked_ = app.pointerCaptured();
    SDL_SetRelativeMouseMode(cursorLocked_ ? SDL_TRUE : SDL_FALSE);
  }
  // SDL is called only when the wanted state differs from the last one applied, here and for the
  // pointer lock above.
  bool visible = app.cursorShown();
  if (visible != cursorVisible_) {
    cursorVisible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
  // Told before any event is polled, so that this frame's mouse motion is read under the right
  // mode.
  devices_.SetPointerCaptured(cursorLocked_);

  int winW = 1, winH = 1;
  SDL_GetWindowSize(sdl_->window, &winW, &winH);
  int drawW = width(), drawH = height();
  // Mouse events come in window points, while the game works in drawable pixels. A 1280 point
  // window with 2560 pixels gives 2, so x = 100 becomes 200. The max guards against dividing by a
  // zero size.
  float sx = static_cast<float>(drawW) / static_cast<float>(std::max(1, winW));
  float sy = static_cast<float>(drawH) / static_cast<float>(std::max(1, winH));

  std::vector<InputEvent> out;
  // May run more than once for one loss, since minimising can also report lost focus.
  auto lose = [&] {
    app.focused = false;
    DeviceEvent d;
    d.kind = DeviceEvent::Kind::FocusLost;
    devices_.Handle(d, out);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    DeviceEvent d;
    switch (e.type) {
      case SDL_QUIT:
        // The loop goes on after this, so events queued behind the close request are still
        // handled.
        quitRequested_ = true;
        app.quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            lose();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            app.focused = true;
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: {
        // Read before HandleLifecycle can change it: once the first of the two events has put the
        // app in the background, the second does not write the preferences again.
        bool wasInFront = !app.inBackground();
        lose();
        app.HandleLifecycle(e.type == SDL_APP_WILLENTERBACKGROUND
                                ? Application::Lifecycle::WillEnterBackground
                                : Application::Lifecycle::DidEnterBackground);
        // The system may end a backgrounded app without a word: keep the settings.
        if (wasInFront)
          if (Status s = engine.prefs().Save(); !s.ok())
            Log(engine, "Preferences not written: " + s.message());
        break;
      }
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        app.HandleLifecycle(e.type == SDL_APP_WILLENTERFOREGROUND
                                ? Application::Lifecycle::WillEnterForeground
                                : Application::Lifecycle::DidEnterForeground);
        break;
      case SDL_APP_LOWMEMORY:
        app.HandleLifecycle(Application::Lifecycle::LowMemory);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Without the repeat test, holding F11 would switch back and forth with every repeat. The
        // key then goes on to the game like any other.
        if (down && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 ||
             (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
          ToggleFullscreen();
        d.kind = down ? DeviceEvent::Kind::KeyDown : DeviceEvent::Kind::KeyUp;
        // `key` follows the keyboard layout and `physicalKey` the place on the board: on a French
        // layout the key where a US board has Q gives "a" and "q".
        d.key = KeyWord(SDL_GetKeyName(e.key.keysym.sym));
        d.physicalKey = KeyWord(SDL_GetScancodeName(e.key.keysym.scancode));
        // A phone's back button is the game's Escape.
        if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_AC_BACK)
          d.key = d.physicalKey = KeyWord(SDL_GetKeyName(SDLK_ESCAPE));
        d.repeat = e.key.repeat != 0;
        devices_.Handle(d, out);
        break;
      }
      case SDL_MOUSEMOTION:
        // A second guard beside the hints above: a mouse event made from a touch would count the
        // finger twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        d.kind = DeviceEvent::Kind::MouseMove;
        // The position is scaled to pixels; the relative motion stays in SDL's own units.
        d.position = {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy};
        d.motion = {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
        devices_.Handle(d, out);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Only the left button goes on; the others are dropped here.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        d.kind = e.type == SDL_MOUSEBUTTONDOWN ? DeviceEvent::Kind::MouseDown : DeviceEvent::Kind::MouseUp;
        d.position = {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy};
        devices_.Handle(d, out);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        d.kind = e.type == SDL_FINGERDOWN ? DeviceEvent::Kind::FingerDown
                 : e.type == SDL_FINGERUP ? DeviceEvent::Kind::FingerUp
                                          : DeviceEvent::Kind::FingerMove;
        // SDL gives fingers as fractions of the window, so they are multiplied by the pixel size
        // instead of sx and sy: 0.5 on a 2560 pixel width is 1280.
        d.position = {e.tfinger.x * static_cast<float>(drawW), e.tfinger.y * static_cast<float>(drawH)};
        d.fingerId = static_cast<int64_t>(e.tfinger.fingerId);
        devices_.Handle(d, out);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index here but an instance id in the removal event, hence the lookup
        // of the id for the key. A pad that cannot be opened is left out.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
          sdl_->pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = sdl_->pads.find(e.cdevice.which); it != sdl_->pads.end()) {
          SDL_GameControllerClose(it->second);
          sdl_->pads.erase(it);
        }
        // Sent even when the pad was not in the map. The event names no pad, so devices_ cannot
        // tell which one left.
        d.kind = DeviceEvent::Kind::PadRemoved;
        devices_.Handle(d, out);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (!ToPadAxis(e.caxis.axis, d.axis)) break;
        d.kind = DeviceEvent::Kind::PadAxisMove;
        // SDL's range is lopsided: -32768 / 32767 is just below -1, so the clamp trims it.
        d.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        devices_.Handle(d, out);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        d.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? DeviceEvent::Kind::PadButtonDown
                                                    : DeviceEvent::Kind::PadButtonUp;
        d.button = ToPadButton(e.cbutton.button);
        devices_.Handle(d, out);
        break;
      default:
        break;
    }
  }
  // Runs once per call, after the last event and also when none came, and may add events of its
  // own to `out` before they are queued.
  devices_.EndFrame(engine.time().unscaledDeltaTime, out);
  for (const auto& ev : out) engine.input().Queue(ev);

  app.screenWidth = drawW;
  app.screenHeight = drawH;
  // The size is noted only once a UI system has taken it, so one that appears later still gets the
  // size although the window did not change.
  if (drawW != uiWidth_ || drawH != uiHeight_)
    if (auto* ui = UiSystem::Of(engine)) {
      ui->SetScreenSize(drawW, drawH);
      uiWidth_ = drawW;
      uiHeight_ = drawH;
    }
}

void Window::Present(Engine& engine) {
  auto& surface = render_detail::ActiveWindow();
  // Comes before the test of frameDrawn, so that a placeholder drawn now can still be shown by
  // this call.
  if (engine.app().suspended())
    if (auto* r = Renderer::Of(engine)) r->DrawToWindow(engine);
  // After a swap the back buffer's content is undefined, so swapping again without a new drawing
  // could show garbage.
  if (!surface.frameDrawn) return;
  SDL_GL_SwapWindow(sdl_->window);
  surface.frameDrawn = false;
}

}  // namespace platform
