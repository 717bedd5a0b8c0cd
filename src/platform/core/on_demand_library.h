#pragma once
// A shared library opened (dlopen) by the first call that needs it rather
// than at start, so a run that never draws, sounds or opens a window never
// loads the library nor what it pulls in. Used on desktop Linux, where the
// build forwards the game's calls of SDL, OpenGL ES and OpenAL to such a
// library; phones link their libraries as usual.
// Lifetime: opened once per process, on the first Handle() or Symbol(), and
// never closed. Not thread-safe before the first call (the game calls these
// libraries from the main thread).

#include <string>

namespace platform {

class OnDemandLibrary {
 public:
  /// `file`: the library's file name (soname). `global`: its symbols also
  /// serve libraries loaded after it (drivers that look up GL or SDL).
  OnDemandLibrary(const char* file, bool global) : file_(file), global_(global) {}

  /// The library's handle; null when it does not load (error() says why).
  void* Handle();
  /// The address of `name` in the library; null when the library did not
  /// load or has no such symbol.
  void* Symbol(const char* name);
  /// Why the library did not load; empty while it loaded or was not tried.
  const std::string& error() const { return error_; }

 private:
  const char* file_;
  bool global_;
  bool tried_ = false;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace platform

// A function of the library's interface that forwards to the library:
// `library` is an expression giving the OnDemandLibrary, `api` the calling
// convention macro of the library's header. Each function resolves its
// symbol once; an unresolved one returns `fallback` (or does nothing).
#define CREAK_FORWARD_CALL(library, api, ret, name, params, args, fallback)            \
  extern "C" ret api name params {                                                     \
    static const auto fn = reinterpret_cast<decltype(&name)>((library).Symbol(#name)); \
    using Result = ret;                                                                \
    return fn ? fn args : Result(fallback);                                            \
  }
#define CREAK_FORWARD_VOID(library, api, name, params, args)                           \
  extern "C" void api name params {                                                    \
    static const auto fn = reinterpret_cast<decltype(&name)>((library).Symbol(#name)); \
    if (fn) fn args;                                                                   \
  }
