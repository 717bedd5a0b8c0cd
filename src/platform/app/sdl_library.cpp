// SDL, loaded on first use on desktop Linux (CREAK_SDL_ON_DEMAND, set by
// the build) rather than at start: the game's SDL calls land here and go
// to the library, opened (dlopen) by the first of them. Assets and the
// executable's folder are read without SDL there (assets.cpp), so a
// headless run that draws nothing and opens no window, gamepad or web
// address never loads SDL nor the display, sound and input libraries SDL
// pulls in. When the library does not load, every call fails as SDL's own
// do when nothing is available (errors, no window, no events), and
// SDL_GetError says why. Elsewhere (phones) SDL is linked as usual and this
// file is empty.

#ifdef CREAK_SDL_ON_DEMAND

#include <SDL.h>

#include <string>

#include "platform/core/on_demand_library.h"

namespace {

platform::OnDemandLibrary& Sdl() {
  static platform::OnDemandLibrary lib("libSDL2-2.0.so.0", true);
  return lib;
}

}  // namespace

#define CREAK_SDL_CALL(ret, name, params, args, fallback) \
  CREAK_FORWARD_CALL(Sdl(), SDLCALL, ret, name, params, args, fallback)
#define CREAK_SDL_VOID(name, params, args) CREAK_FORWARD_VOID(Sdl(), SDLCALL, name, params, args)

extern "C" const char* SDLCALL SDL_GetError(void) {
  static const auto fn = reinterpret_cast<decltype(&SDL_GetError)>(Sdl().Symbol("SDL_GetError"));
  if (fn) return fn();
  static std::string why;
  why = "SDL does not load: " + Sdl().error();
  return why.c_str();
}

CREAK_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
CREAK_SDL_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
CREAK_SDL_CALL(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
CREAK_SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
CREAK_SDL_VOID(SDL_free, (void* mem), (mem))
CREAK_SDL_CALL(int, SDL_strncasecmp, (const char* str1, const char* str2, size_t len), (str1, str2, len), -1)
CREAK_SDL_CALL(char*, SDL_GetBasePath, (void), (), nullptr)
CREAK_SDL_CALL(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app), nullptr)
CREAK_SDL_CALL(int, SDL_OpenURL, (const char* url), (url), -1)
CREAK_SDL_CALL(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode), nullptr)
CREAK_SDL_CALL(Sint64, SDL_RWsize, (SDL_RWops * context), (context), -1)
CREAK_SDL_CALL(size_t, SDL_RWread, (SDL_RWops * context, void* ptr, size_t size, size_t maxnum),
               (context, ptr, size, maxnum), 0)
CREAK_SDL_CALL(int, SDL_RWclose, (SDL_RWops * context), (context), -1)
CREAK_SDL_CALL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
CREAK_SDL_CALL(int, SDL_PushEvent, (SDL_Event * event), (event), -1)
CREAK_SDL_CALL(const char*, SDL_GetKeyName, (SDL_Keycode key), (key), "")
CREAK_SDL_CALL(const char*, SDL_GetScancodeName, (SDL_Scancode scancode), (scancode), "")
CREAK_SDL_CALL(int, SDL_ShowCursor, (int toggle), (toggle), -1)
CREAK_SDL_CALL(int, SDL_SetRelativeMouseMode, (SDL_bool enabled), (enabled), -1)
CREAK_SDL_CALL(SDL_bool, SDL_GetRelativeMouseMode, (void), (), SDL_FALSE)
CREAK_SDL_CALL(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index), nullptr)
CREAK_SDL_VOID(SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
CREAK_SDL_CALL(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller),
               (gamecontroller), nullptr)
CREAK_SDL_CALL(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick), -1)
CREAK_SDL_CALL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
CREAK_SDL_CALL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags), nullptr)
CREAK_SDL_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
CREAK_SDL_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
CREAK_SDL_CALL(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)
CREAK_SDL_CALL(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
CREAK_SDL_VOID(SDL_GL_ResetAttributes, (void), ())
CREAK_SDL_CALL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
CREAK_SDL_VOID(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
CREAK_SDL_CALL(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context), -1)
CREAK_SDL_CALL(SDL_Window*, SDL_GL_GetCurrentWindow, (void), (), nullptr)
CREAK_SDL_CALL(SDL_GLContext, SDL_GL_GetCurrentContext, (void), (), nullptr)
CREAK_SDL_VOID(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
CREAK_SDL_VOID(SDL_GL_SwapWindow, (SDL_Window * window), (window))
CREAK_SDL_CALL(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
CREAK_SDL_CALL(void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)

#endif  // CREAK_SDL_ON_DEMAND
