/*
 * Starts SDL video, then makes a hidden window, then a GL context, once per process; a failure at
 * one of these steps stores its reason and leaves the context null.
 */
#include <cstdlib>

#include "platform/render/offscreen_context_internal.h"

namespace platform::render_detail {

OffscreenSurface& SharedOffscreen() {
  static OffscreenSurface* surface = new OffscreenSurface();  // never destroyed: lives to exit
  OffscreenSurface& s = *surface;
  if (s.tried) return s;
  s.tried = true;
  // SDL picks its driver when video starts, so the hint has to come before SDL_InitSubSystem.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // headless pictures never need a display
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    s.error = std::string("cannot start video for offscreen drawing: ") + SDL_GetError();
    return s;
  }
  // Clears attributes left by another window; the new ones must be set before the window is
  // created.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Saved now because SDL_GL_CreateContext makes the new context current.
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  s.window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!s.window) {
    s.error = std::string("cannot make an offscreen GL surface: ") + SDL_GetError();
    return s;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    s.error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  // If nothing was current before, the new context stays current.
  if (previous) SDL_GL_MakeCurrent(previousWindow, previous);
  return s;
}

}  // namespace platform::render_detail
