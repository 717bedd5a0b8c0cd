#pragma once
// The offscreen GL ES 3.0 context for pictures without a window (SDL's
// "offscreen" video driver: EGL with no display server). Engine-private:
// only the render module's own files include this.
//
// One per process, made at the first need and kept until exit, shared by
// every renderer (each makes and frees its own GL objects in it). Keeping
// it also keeps the GL driver loaded, which some drivers do not unload
// cleanly. Nothing here runs until a renderer first asks for it, so a
// process that never draws never loads the GL driver.

#include <SDL.h>

#include <string>

namespace platform::render_detail {

struct OffscreenSurface {
  bool tried = false;
  SDL_Window* window = nullptr;     // hidden 16 x 16; pictures go to framebuffer objects
  SDL_GLContext context = nullptr;  // null when none could be made (then `error` says why)
  std::string error;
};

/// The process's offscreen surface, made at the first call (the calls after
/// it return the same one, whether it worked or not). Starts SDL video with
/// the offscreen driver unless video already runs or SDL_VIDEODRIVER names
/// another. A context that was current before the call is current again
/// after it.
OffscreenSurface& SharedOffscreen();

}  // namespace platform::render_detail
