/*
 * Opens the library on the first Handle() call and answers later calls, including those made
 * through Symbol(), from the remembered outcome.
 */
#include "platform/core/on_demand_library.h"

#if defined(__unix__) || defined(__APPLE__)
#include <dlfcn.h>
#endif

namespace platform {

void* OnDemandLibrary::Handle() {
  if (tried_) return handle_;
  // Set before the attempt, so a failed open is remembered too and is not tried again.
  tried_ = true;
#if defined(__unix__) || defined(__APPLE__)
  handle_ = dlopen(file_, RTLD_NOW | (global_ ? RTLD_GLOBAL : RTLD_LOCAL));
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : std::string(file_) + " does not load";
  }
#else
  error_ = std::string(file_) + ": libraries are linked, not opened, here";
#endif
  return handle_;
}

void* OnDemandLibrary::Symbol(const char* name) {
  void* lib = Handle();
#if defined(__unix__) || defined(__APPLE__)
  return lib ? dlsym(lib, name) : nullptr;
#else
  (void)name;
  return lib;
#endif
}

}  // namespace platform
